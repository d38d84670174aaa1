// Models: glTF 2.0 files (.glb, or .gltf with its buffers and pictures beside it) in assets/models, read
// once into a template hierarchy, like a prefab: one object per node, with its mesh and materials (base
// colour, base colour texture, emissive colour), and one more object for each extra primitive of a mesh.
// Scenes place a copy with an object's "model" key; code with instantiateModel. A scene's mesh field may
// also name one mesh of a model ("Car.glb#Body") and draw it with materials of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Mesh;

std::filesystem::path modelPath(std::string_view name);

// The template root (named after the file, holding the file's root nodes), loaded once and kept; nullptr
// with `error` ("<file>: what is wrong") when the name is not a plain .glb or .gltf file name or the file
// does not load. A failed load is not remembered.
GameObject* loadModel(std::string_view name, std::string& error);
// Copies the model's root nodes under `into`, keeping their poses relative to it.
bool instantiateModel(const std::string& name, GameObject& into, std::string& error);
// The model's mesh named `mesh` in the file, whether a node shows it or not; a mesh's primitives after the
// first are "Name 1", "Name 2"…. The model's copies share it. nullptr with `error` ("<file>: what is
// wrong") when the model does not load or holds no such mesh.
std::shared_ptr<Mesh> loadModelMesh(std::string_view name, std::string_view mesh, std::string& error);

}  // namespace engine
