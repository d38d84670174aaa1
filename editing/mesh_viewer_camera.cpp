// The orbit: yaw and pitch read from the camera at start, driven by the mouse while the key is held, and
// the zoom by field of view.
#include "editing/mesh_viewer_camera.hpp"

#include <algorithm>

#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"

namespace editing {
namespace {

// Euler angles come in [0, 360); an orbit reads them around zero so that a camera pitched up 10 degrees
// is at -10, not at 350 (which a pitch limit would clamp to its top).
float aroundZero(float degrees) {
    return degrees > 180 ? degrees - 360 : degrees;
}

}  // namespace

float MeshViewerCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void MeshViewerCamera::start() {
    if (engine::Transform* t = target.get())
        distance = engine::Vector3::distance(t->position(), transform().position());
    const engine::Vector3 angles = transform().eulerAngles();
    x = aroundZero(angles.y);
    y = aroundZero(angles.x);
}

void MeshViewerCamera::update() {
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    const float f = main->fieldOfView + engine::Input::getAxis("Mouse ScrollWheel") * 5;
    main->fieldOfView =
        DistanceLimits ? std::clamp(f, distanceMin, distanceMax) : std::clamp(f, 5.0f, 140.0f);
}

void MeshViewerCamera::lateUpdate() {
    engine::Transform* t = target.get();
    if (!t || !engine::Input::getKey(RotateKey)) return;
    x += engine::Input::getAxis("Mouse X") * xSpeed * distance * 0.02f;
    y -= engine::Input::getAxis("Mouse Y") * ySpeed * 0.02f;
    if (YLimits) y = ClampAngle(y, yMinLimit, yMaxLimit);
    if (XLimits) x = ClampAngle(x, xMinLimit, xMaxLimit);
    const engine::Quaternion r = engine::Quaternion::euler(y, x, 0);
    transform().setRotation(r);
    transform().setPosition(t->position() + r * engine::Vector3(0, 0, -distance));
}

void MeshViewerCamera::describe(engine::TypeInfo<MeshViewerCamera>& t) {
    t.field("target", &MeshViewerCamera::target)
        .field("distance", &MeshViewerCamera::distance)
        .field("YLimits", &MeshViewerCamera::YLimits)
        .field("XLimits", &MeshViewerCamera::XLimits)
        .field("DistanceLimits", &MeshViewerCamera::DistanceLimits)
        .field("xSpeed", &MeshViewerCamera::xSpeed)
        .field("ySpeed", &MeshViewerCamera::ySpeed)
        .field("yMinLimit", &MeshViewerCamera::yMinLimit)
        .field("yMaxLimit", &MeshViewerCamera::yMaxLimit)
        .field("xMinLimit", &MeshViewerCamera::xMinLimit)
        .field("xMaxLimit", &MeshViewerCamera::xMaxLimit)
        .field("distanceMin", &MeshViewerCamera::distanceMin)
        .field("distanceMax", &MeshViewerCamera::distanceMax)
        .field("x", &MeshViewerCamera::x)
        .field("y", &MeshViewerCamera::y)
        .field("RotateKey", &MeshViewerCamera::RotateKey);
}

}  // namespace editing
