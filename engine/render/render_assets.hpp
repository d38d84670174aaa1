// Render assets by name: materials from assets/materials/<Name>.json and textures from
// assets/textures/<Name>.png, each loaded once and shared by every user for the rest of the run.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class FieldContext;
class Material;
class Texture2D;

std::filesystem::path materialPath(std::string_view name);
std::filesystem::path texturePath(std::string_view name);

// The shared instance; nullptr with `error` saying why when the name is not plain or the file does not load.
// A failed load is not remembered, so a file fixed in the meantime loads on the next request.
std::shared_ptr<Material> loadMaterial(std::string_view name, std::string& error);
std::shared_ptr<Texture2D> loadTexture(std::string_view name, std::string& error);
// Decodes the texture `value` names into the cache when there is such a file; quietly nothing otherwise.
// Safe on any thread (scene files are read on workers) and logs nothing.
void preloadTexture(const std::string& value);

// A new material from {"shader": "Standard", "color": [r, g, b, a] or "#rrggbb",
// "colors": {"_EmissionColor": ...}, "texture": "Name"}; every key is optional (the shader defaults to
// "Standard"). Problems go to `ctx`; nullptr then.
std::shared_ptr<Material> materialFromJson(const nlohmann::json& entry, FieldContext& ctx);

}  // namespace engine
