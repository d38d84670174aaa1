// Turning a parsed glTF document into engine meshes, materials and a node hierarchy, checking every index,
// accessor and buffer range on the way: a file that is wrong anywhere gives one message and no objects.
#pragma once

#include <filesystem>
#include <string>

namespace tinygltf {
class Model;
}

namespace engine {

class GameObject;
class Scene;

// Builds the document's default scene (else its first) under a new root named `rootName` in `into`;
// nullptr with `error` set when anything is wrong. `folder` is where external pictures are looked up.
GameObject* buildModel(const tinygltf::Model& document, const std::filesystem::path& folder,
                       const std::string& rootName, Scene& into, std::string& error);

}  // namespace engine
