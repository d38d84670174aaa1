// ObjectInfo: one snapshot of one scene object in the edit history — what it was called, where it stood,
// how it was turned and scaled, and which material and mesh it showed.
#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/math/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace editing {

struct ObjectInfo {
    engine::Ref<engine::GameObject> _Object;
    std::string _Name;
    engine::Vector3 _Position;
    engine::Vector3 _Scale{1, 1, 1};
    engine::Quaternion _Rotation;
    // Identity only: the material's colours are not copied.
    std::shared_ptr<engine::Material> _Material;
    std::shared_ptr<engine::Mesh> _Mesh;
};

}  // namespace editing
