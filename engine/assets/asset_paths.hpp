// Where the game's assets are: $DS_ASSETS_DIR, else the assets folder beside the build's bin/ folder.
#pragma once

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

// The whole file, or nullopt with `error` saying why.
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::string& error);

}  // namespace engine
