// The page call "Download" as both hosts receive it: (PNG data in Base64, file name), checked before any
// byte of it is saved or handed on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DownloadRequest {
    std::vector<std::uint8_t> png;
    // Already sanitised: a plain base name ending in .png.
    std::string fileName;
};

// The picture and its file name, or nothing after a warning that says why nothing will be saved.
std::optional<DownloadRequest> readDownloadCall(const std::vector<std::string>& args);

}  // namespace engine
