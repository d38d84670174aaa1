// Copying a template object (from the scene or a prefab) with its whole hierarchy into the running scene.
// Each component's declared fields are copied; references that point inside the template point inside the
// copy, references to anything else are kept.
#pragma once

#include <optional>

#include "engine/core/game_object.hpp"

namespace engine {

class Scene;

struct InstantiateOptions {
    std::optional<Vector3> position;     // world position of the copy; else the template's
    std::optional<Quaternion> rotation;  // world rotation of the copy; else the template's
    Transform* parent = nullptr;
    bool worldPositionStays = true;  // with a parent and no position: keep the template's world pose
};

GameObject& instantiate(const GameObject& original, Scene& into, const InstantiateOptions& options = {});
// Into the running scene.
GameObject& instantiate(const GameObject& original, const InstantiateOptions& options = {});
GameObject& instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);

}  // namespace engine
