// Turning a parsed glTF document into engine meshes, materials and a node hierarchy, checking every index,
// accessor and buffer range on the way: a file that is wrong anywhere gives one message and no objects.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace tinygltf {
class Model;
}

namespace engine {

class GameObject;
class Mesh;
class Scene;

// Every mesh of a document by name, whether a node shows it or not: a mesh's first primitive under the
// mesh's name, the others as "Name 1", "Name 2"…, as the nodes holding them are named. Of two meshes with
// one name, the first keeps it.
using ModelMeshes = std::map<std::string, std::shared_ptr<Mesh>, std::less<>>;

// Builds the document's default scene (else its first) under a new root named `rootName` in `into`, and
// fills `meshes`; nullptr with `error` set when anything is wrong. `folder` is where external pictures are
// looked up.
GameObject* buildModel(const tinygltf::Model& document, const std::filesystem::path& folder,
                       const std::string& rootName, Scene& into, ModelMeshes& meshes, std::string& error);

}  // namespace engine
