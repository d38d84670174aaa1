// CameraMovement: orbits a camera about a target while the primary pointer (left mouse button or first
// touch) is held: a drag across the whole screen width turns it half a circle, its pitch unchanged.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/math.hpp"
#include "engine/render/camera.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class CameraMovement : public engine::Behaviour {
public:
    void update() override;

    static void describe(engine::TypeInfo<CameraMovement>& t);

private:
    engine::Ref<engine::Camera> mycam;
    engine::Ref<engine::Transform> target;
    float distanceToTarget = 10;
    engine::Vector3 previousPosition;  // viewport coordinates
};

}  // namespace frontend
