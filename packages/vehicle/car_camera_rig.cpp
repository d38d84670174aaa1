// The chase camera's goal pose and the exponential easing towards it, which is independent of frame rate.
#include "packages/vehicle/car_camera_rig.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"

namespace vehicle {

using engine::Quaternion;
using engine::Vector3;

bool CarCameraRig::goal(Vector3& position, Quaternion& rotation) {
    engine::GameObject* car = target.get();
    if (!car) {
        if (!reported_) {
            reported_ = true;
            engine::log::error("CarCameraRig of \"" + gameObject().path() + "\" has no target to follow");
        }
        return false;
    }
    const engine::Transform& t = car->transform();
    // Level, so a car nosing up a ramp does not swing the camera under the ground; a car on its nose keeps
    // the last heading.
    Vector3 level = Vector3::projectOnPlane(t.forward(), Vector3::up());
    if (level.sqrMagnitude() > 1e-4f) heading_ = level.normalized();
    position = t.position() - heading_ * distance + Vector3::up() * height;
    Vector3 look = t.position() + Vector3::up() * lookHeight - position;
    rotation = Quaternion::lookRotation(look, Vector3::up());
    return true;
}

void CarCameraRig::snap() {
    Vector3 position;
    Quaternion rotation;
    if (goal(position, rotation)) transform().setPositionAndRotation(position, rotation);
}

void CarCameraRig::lateUpdate() {
    Vector3 position;
    Quaternion rotation;
    if (!goal(position, rotation)) return;
    float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    float follow = 1 - std::exp(-std::fmax(damping, 0.0f) * dt);
    float turn = 1 - std::exp(-std::fmax(rotationDamping, 0.0f) * dt);
    Vector3 at = Vector3::lerp(t.position(), position, follow);
    // Aim from where the camera now is, so the car stays in view while the position lags.
    Vector3 look = target->transform().position() + Vector3::up() * lookHeight - at;
    Quaternion aim = look.sqrMagnitude() > 1e-6f ? Quaternion::lookRotation(look, Vector3::up()) : rotation;
    t.setPositionAndRotation(at, Quaternion::slerp(t.rotation(), aim, turn));
}

void CarCameraRig::describe(engine::TypeInfo<CarCameraRig>& t) {
    t.field("target", &CarCameraRig::target)
        .field("distance", &CarCameraRig::distance)
        .field("height", &CarCameraRig::height)
        .field("lookHeight", &CarCameraRig::lookHeight)
        .field("damping", &CarCameraRig::damping)
        .field("rotationDamping", &CarCameraRig::rotationDamping)
        .method("snap", &CarCameraRig::snap);
}

}  // namespace vehicle
