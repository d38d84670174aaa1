// Zoom and turn are absolute: each sets the stage from the scrollbar's value alone.
#include "frontend/camera_angles.hpp"

#include "engine/core/type_registry.hpp"

namespace frontend {

void CameraAngles::start() {
    startRot = transform().eulerAngles();
    transform().setEulerAngles({startRot.x, startRot.y - 15, startRot.z});
}

void CameraAngles::ChangeX() {
    // Single precision throughout: a value of 0.2 gives exactly 0.4, which does not zoom.
    const float s = 2 * ScrollX->value();
    if (s > 0.4f) center->setLocalScale({s, s, s});
}

void CameraAngles::ChangeY() {
    center->setEulerAngles({0, -100 * ScrollY->value(), 0});
}

void CameraAngles::describe(engine::TypeInfo<CameraAngles>& t) {
    t.field("ScrollX", &CameraAngles::ScrollX)
        .field("ScrollY", &CameraAngles::ScrollY)
        .field("center", &CameraAngles::center)
        .method("ChangeX", &CameraAngles::ChangeX)
        .method("ChangeY", &CameraAngles::ChangeY);
}

}  // namespace frontend
