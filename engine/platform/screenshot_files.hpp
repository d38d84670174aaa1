// Where screenshots are saved and under which name: a folder of their own, a base name built only from
// harmless characters, never overwriting an earlier picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// $XDG_PICTURES_DIR/drivingschool when that variable holds an absolute path, else
// <dataDirectory>/screenshots.
std::filesystem::path screenshotsDirectory(const std::filesystem::path& dataDirectory);

// The base name a requested name becomes: only letters, digits, '-', '_', '.' and ' ' are kept, leading dots
// and spaces go, at most 100 characters, ending in ".png"; "screenshot.png" when nothing is left.
std::string screenshotFileName(std::string_view requested);

struct SavedFile {
    bool ok = false;
    std::filesystem::path path;  // where it went, when ok
    std::string error;           // why not, otherwise
};

// Writes `bytes` under `fileName` (already sanitised) in `folder`, creating the folder when missing. A file
// of that name already there is kept, and " (2)", " (3)"… goes before the extension instead. The picture
// appears whole or not at all: written to a temporary file first, then moved into place.
SavedFile saveNewFile(const std::filesystem::path& folder, const std::string& fileName,
                      std::span<const std::uint8_t> bytes);

}  // namespace engine
