// Screenshot folder, name sanitising and the no-overwrite, all-or-nothing write.
#include "engine/platform/screenshot_files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Picks the screenshot folder, cleans the requested name and writes the picture without replacing
// an existing one. saveNewFile expects a name that screenshotFileName has already cleaned; it
// writes and syncs a hidden temporary file, then has moveIfAbsent try numbered names until one is
// free. The temporary file sits in the target folder itself, so the move needs no copy between
// file systems.
constexpr std::size_t kMaxNameLength = 100;
constexpr std::string_view kExtension = ".png";
constexpr int kMaxNumber = 10000;

bool isKept(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == ' ';
}

bool endsWithPng(std::string_view name) {
    if (name.size() < kExtension.size()) return false;
    const std::string_view tail = name.substr(name.size() - kExtension.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != kExtension[i]) return false;
    return true;
}

std::string errnoText() {
    return std::generic_category().message(errno);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop resumes at `done`; a call interrupted
        // by a signal is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Moves `from` to `to` unless `to` exists: 0 when moved, else an errno value (EEXIST when the name is taken).
// The existence check and the move are one step where the file system allows it, so a picture saved by a
// second instance at the same moment is not overwritten either.
int moveIfAbsent(const fs::path& from, const fs::path& to) {
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These three codes mean the flag is not supported here, so the next way is tried; any other
    // error, EEXIST included, is the answer.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
    // A hard link fails with EEXIST when the name is taken, so check and creation are again one
    // step; dropping the old name completes the move.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    // Neither is supported here (a FAT memory card): check, then move.
    std::error_code ec;
    // symlink_status does not follow links, so a dangling symbolic link also counts as a taken
    // name.
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Flushes the new directory entry to disk. Best effort: the picture is already in place, so a
// failure here is not reported.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

SavedFile failed(std::string why) {
    return {false, {}, std::move(why)};
}

}  // namespace

fs::path screenshotsDirectory(const fs::path& dataDirectory) {
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) {
        const fs::path folder(pictures);
        if (folder.is_absolute()) return folder / "drivingschool";
    }
    return dataDirectory / "screenshots";
}

std::string screenshotFileName(std::string_view requested) {
    std::string name;
    for (char c : requested)
        if (isKept(c)) name += c;
    // Slashes are already gone, so "../../a.png" is "....a.png" by now and becomes "a.png"; a
    // leading dot would also hide the file.
    const std::size_t first = name.find_first_not_of(". ");
    name.erase(0, first == std::string::npos ? name.size() : first);

    // The extension is matched in any case and written back in lower case: "A.PNG" gives "A.png".
    // Cutting the stem to 96 characters leaves room for it within the 100.
    std::string stem = endsWithPng(name) ? name.substr(0, name.size() - kExtension.size()) : name;
    if (stem.size() > kMaxNameLength - kExtension.size()) stem.resize(kMaxNameLength - kExtension.size());
    if (stem.empty()) stem = "screenshot";
    return stem + std::string(kExtension);
}

SavedFile saveNewFile(const fs::path& folder, const std::string& fileName,
                      std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return failed("cannot create the folder " + folder.string() + ": " + ec.message());

    static std::atomic<unsigned> serial{0};
    // The process id keeps two running games apart, the serial two saves within one.
    const fs::path temp =
        folder / ("." + fileName + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return failed("cannot create a file in " + folder.string() + ": " + errnoText());
    std::string writeError;
    // Synced before the move, so the final name does not appear ahead of the data it stands for.
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) writeError = errnoText();
    // close can report a late write error too, but an earlier one is kept as the cause.
    if (::close(fd) != 0 && writeError.empty()) writeError = errnoText();
    if (!writeError.empty()) {
        ::unlink(temp.c_str());
        return failed("cannot write into " + folder.string() + ": " + writeError);
    }

    const std::size_t dot = fileName.rfind('.');
    // "shot.png" splits into "shot" and ".png", so the second try is "shot (2).png"; without a
    // dot, or with only a leading one, the whole name is the stem.
    const std::string stem = dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    const std::string extension = stem.size() == fileName.size() ? std::string() : fileName.substr(dot);
    for (int n = 1; n <= kMaxNumber; ++n) {
        const fs::path target =
            folder / (n == 1 ? fileName : stem + " (" + std::to_string(n) + ")" + extension);
        const int rc = moveIfAbsent(temp, target);
        if (rc == EEXIST) continue;
        if (rc != 0) {
            ::unlink(temp.c_str());
            return failed("cannot move the picture into place in " + folder.string() + ": " +
                          std::generic_category().message(rc));
        }
        syncFolder(folder);
        return {true, target, {}};
    }
    ::unlink(temp.c_str());
    return failed("every name from \"" + fileName + "\" to \"" + stem + " (" + std::to_string(kMaxNumber) +
                  ")" + extension + "\" is taken in " + folder.string());
}

}  // namespace engine
