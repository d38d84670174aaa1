// The pointer is read in the orbiting camera's viewport, so the turn does not depend on the window size.
#include "frontend/camera_movement.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"

namespace frontend {
namespace {

// Each update folds touch or mouse into one record, so the orbit code needs no device cases.
// previousPosition carries the drag from frame to frame: a press resets it, and a held frame
// measures its turn from it, then moves it on. With the pointer up, the camera is left alone.
struct PrimaryPointer {
    bool wentDown = false;
    bool held = false;
    engine::Vector2 position;
};

PrimaryPointer primaryPointer() {
    using engine::Input;
    if (Input::touchCount() > 0) {
        const engine::Touch touch = Input::getTouch(0);
        return {touch.phase == engine::TouchPhase::Began, touch.phase != engine::TouchPhase::Ended,
                touch.position};
    }
    return {Input::getMouseButtonDown(0), Input::getMouseButton(0), Input::mousePosition()};
}

}  // namespace

void CameraMovement::update() {
    const PrimaryPointer pointer = primaryPointer();
    const engine::Vector3 screen{pointer.position.x, pointer.position.y, 0};
    if (pointer.wentDown) previousPosition = mycam->screenToViewportPoint(screen);
    if (!pointer.held) return;
    const engine::Vector3 p = mycam->screenToViewportPoint(screen);
    engine::Transform& cam = mycam->transform();
    // Starting from the target each time, then turning and backing off, keeps the distance from
    // drifting.
    cam.setPosition(target->position());
    // Dragging from x 0.25 to 0.75 gives -0.5 * -180 = 90 degrees.
    cam.rotate(engine::Vector3::up(), (previousPosition.x - p.x) * -180, engine::Space::World);
    cam.translate({0, 0, -distanceToTarget});
    previousPosition = p;
}

void CameraMovement::describe(engine::TypeInfo<CameraMovement>& t) {
    t.field("mycam", &CameraMovement::mycam)
        .field("target", &CameraMovement::target)
        .field("distanceToTarget", &CameraMovement::distanceToTarget);
}

}  // namespace frontend
