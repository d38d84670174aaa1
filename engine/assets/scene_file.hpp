// Scene and prefab files: JSON documents of objects with their components and fields. The format is
// documented in the README ("Scene files"). A file that does not load names the file, the object path and
// the field, and nothing of it reaches the running scene.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"

namespace engine {

// What an object's "model" key does: fills the object with the node hierarchy of a model file (the render
// library provides it, as scenes are read below it). False with `error` saying what is wrong with the file.
using ModelInstancer = bool (*)(const std::string& name, GameObject& into, std::string& error);
void setModelInstancer(ModelInstancer instancer);

// Given each distinct string of a scene document as the file is read, so the assets it may name (the render
// library decodes the pictures) are ready before the scene is built. The file may be read on a worker, so a
// preloader touches no engine state but its own locked cache, and does not log: whatever it cannot load is
// left to the build, which reports it.
using AssetPreloader = void (*)(const std::string& value);
void setAssetPreloader(AssetPreloader preloader);

// Builds a scene from a parsed document; nullptr with `error` set ("file: object path: field: message").
std::unique_ptr<Scene> buildScene(const nlohmann::json& document, const std::string& file,
                                  const std::string& name, int buildIndex, std::string& error);
// Parses text (comments allowed) and builds; parse errors give line and column.
std::unique_ptr<Scene> buildSceneFromText(const std::string& text, const std::string& file,
                                          const std::string& name, int buildIndex, std::string& error);

// The scene reader the scene manager uses: assets/scenes/<name>.json. A build-list scene whose file does
// not exist yet is served as a small placeholder that says so.
std::unique_ptr<PreparedScene> readSceneFile(const std::string& name, int buildIndex);

// The root object of assets/prefabs/<name>.json, loaded once and kept as a template (its components never
// run); nullptr with `error` set when it does not load.
GameObject* loadPrefab(const std::string& name, std::string& error);

}  // namespace engine
