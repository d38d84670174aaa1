// Asset root lookup and file reading.
#include "engine/assets/asset_paths.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

// An empty path here means no root has been chosen yet; root() tests for that, so the empty value
// must keep that meaning.
std::filesystem::path& configuredRoot() {
    static std::filesystem::path root;
    return root;
}

// Tries the environment variable, then folders near the executable, then a relative path. For
// /game/build/bin/app it tests /game/build/assets first and /game/build/bin/assets second. The
// variable's value is taken without checking that the folder exists, and an empty value counts as
// unset.
std::filesystem::path discoverRoot() {
    if (const char* env = std::getenv("DS_ASSETS_DIR"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto candidate : {exe.parent_path().parent_path() / "assets", exe.parent_path() / "assets"})
            if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return "assets";
}

}  // namespace

std::filesystem::path Assets::root() {
    // Discovery runs once and its result is kept, so a later change of the environment has no
    // effect. setRoot() with an empty path makes the next call discover again.
    if (configuredRoot().empty()) configuredRoot() = discoverRoot();
    return configuredRoot();
}

void Assets::setRoot(std::filesystem::path root) {
    configuredRoot() = std::move(root);
}

bool Assets::isPlainName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    // The cast matters where char is signed: bytes of 0x80 and above would be negative there and
    // be refused as control characters, which would shut out UTF-8 names.
    for (char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

std::filesystem::path Assets::scenePath(std::string_view name) {
    return root() / "scenes" / (std::string(name) + ".json");
}

std::filesystem::path Assets::prefabPath(std::string_view name) {
    return root() / "prefabs" / (std::string(name) + ".json");
}

std::string notRegularFile(const std::filesystem::path& path) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    switch (status.type()) {
        // A missing file or a failed status query passes as "", so that opening the file reports
        // the actual reason.
        case std::filesystem::file_type::not_found:
        case std::filesystem::file_type::none:
        case std::filesystem::file_type::regular:
            return "";
        case std::filesystem::file_type::directory:
            return "a directory";
        case std::filesystem::file_type::fifo:
            return "a FIFO";
        case std::filesystem::file_type::socket:
            return "a socket";
        default:
            return "a device or special file";
    }
}

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& error,
                                        std::uintmax_t maxBytes) {
    // Checked before opening, because opening a FIFO for reading waits until something writes to
    // it.
    if (std::string kind = notRegularFile(path); !kind.empty()) {
        error = "it is " + kind + ", not a regular file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // Read in pieces and stop one past the limit, so a file that grows while read is still refused.
    std::string text;
    char piece[1 << 16];
    while (in && text.size() <= maxBytes) {
        in.read(piece, sizeof piece);
        // The last read usually comes up short and sets the fail bit, yet its bytes count;
        // gcount() gives the real number, and only bad() below means an error.
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        error = "read error";
        return std::nullopt;
    }
    if (text.size() > maxBytes) {
        error = "it is larger than " + std::to_string(maxBytes >> 20) + " MB";
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
