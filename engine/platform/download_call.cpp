// Checking the arguments of the page call "Download".
#include "engine/platform/detail/download_call.hpp"

#include <algorithm>
#include <array>

#include "engine/core/log.hpp"
#include "engine/platform/base64.hpp"
#include "engine/platform/screenshot_files.hpp"

namespace engine {
namespace {

// Turns the two text arguments of a Download call into picture bytes and a cleaned file name.
// Count, Base64 and signature are tested in that order, and the first failure logs a warning and
// yields nothing.
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

std::optional<DownloadRequest> readDownloadCall(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        log::warning("page function \"Download\" takes 2 arguments (PNG data in Base64, file name), not " +
                     std::to_string(args.size()) + "; nothing was saved");
        return std::nullopt;
    }
    auto bytes = decodeBase64(args[0]);
    if (!bytes) {
        log::warning("Download: the picture data is not valid Base64; nothing was saved");
        return std::nullopt;
    }
    // The size test must come first: std::equal reads eight bytes from the start of the data
    // whatever its length. Only the signature is compared; the rest is not parsed.
    if (bytes->size() < kPngSignature.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes->begin())) {
        log::warning("Download: the picture data is not a PNG; nothing was saved");
        return std::nullopt;
    }
    return DownloadRequest{std::move(*bytes), screenshotFileName(args[1])};
}

}  // namespace engine
