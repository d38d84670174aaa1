// Where the game's assets are: $DS_ASSETS_DIR, else the assets folder beside the build's bin/ folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Assets {
public:
    static std::filesystem::path root();
    static void setRoot(std::filesystem::path root);
    // A scene or prefab name is a plain file name without its extension: no folders, no leading dot.
    static bool isPlainName(std::string_view name);
    static std::filesystem::path scenePath(std::string_view name);
    static std::filesystem::path prefabPath(std::string_view name);
};

// Larger text files are refused: no scene or script comes near it, and an endless file must not fill memory.
constexpr std::uintmax_t kMaxTextFileBytes = 16u << 20;

// The whole file, or nullopt with `error` saying why. Only regular files are read, so a directory says so
// and a FIFO or device cannot block or flood the reader.
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& error,
                                        std::uintmax_t maxBytes = kMaxTextFileBytes);
// "" when `path` names a regular file or nothing yet; otherwise what it is instead ("a directory", ...).
std::string notRegularFile(const std::filesystem::path& path);

}  // namespace engine
