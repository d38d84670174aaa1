// Turning the on-screen wheel: the change in the pointer's angle round the centre turns it, up to full lock.
#include "packages/vehicle/steering_wheel_control.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/math/functions.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vehicle {

namespace m = engine::math;

// Turns pointer drags into a clamped wheel angle. A press claims the wheel for one pointer and
// stores its direction; each later drag by that pointer applies only the change since the last
// one, so it does not matter where on the wheel the press lands. update() eases the angle back to
// 0 while nobody holds the wheel, then places the knob. steer() scales the angle: with
// maxWheelAngle 180, an angle of 90 gives 0.5, and a limit of 0 or less gives 0 instead of a
// division by zero.
float SteeringWheelControl::steer() const {
    return maxWheelAngle > 0 ? m::clamp(angle_ / maxWheelAngle, -1.0f, 1.0f) : 0;
}

bool SteeringWheelControl::pointerAngle(engine::Vector2 position, float& degrees) {
    auto* rect = getComponent<engine::RectTransform>();
    if (!rect) {
        // Runs on every drag event, so the flag keeps a missing RectTransform to one log line.
        if (!reported_) {
            reported_ = true;
            engine::log::error("SteeringWheelControl of \"" + gameObject().path() +
                               "\" needs a RectTransform (and an Image to be grabbed) on its object");
        }
        return false;
    }
    engine::Rect r = rect->screenRect();
    engine::Vector2 d = position - engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
    // At the very centre the direction means nothing.
    if (d.magnitude() < 1) return false;
    degrees = std::atan2(d.y, d.x) * m::kRad2Deg;
    return true;
}

void SteeringWheelControl::onPointerDown(engine::PointerEventData& data) {
    if (data.button != 0 || grabber_) return;
    grabber_ = data.pointerId;
    hasPointer_ = pointerAngle(data.position, lastPointer_);
}

void SteeringWheelControl::onPointerUp(engine::PointerEventData& data) {
    if (data.button == 0 && grabber_ == data.pointerId) grabber_.reset();
}

void SteeringWheelControl::onDrag(engine::PointerEventData& data) {
    float now = 0;
    if (grabber_ != data.pointerId || !pointerAngle(data.position, now)) return;
    // Without a stored direction there is nothing to measure from, so this drag only sets the
    // reference and the wheel stays put.
    if (!hasPointer_) {
        hasPointer_ = true;
        lastPointer_ = now;
        return;
    }
    // Anticlockwise pointer movement turns the wheel left.
    angle_ = m::clamp(angle_ - m::deltaAngle(lastPointer_, now), -maxWheelAngle, maxWheelAngle);
    lastPointer_ = now;
}

void SteeringWheelControl::update() {
    if (!grabber_) angle_ = m::moveTowards(angle_, 0, returnSpeed * engine::Time::deltaTime());
    if (engine::RectTransform* marker = knob.get()) {
        float a = angle_ * m::kDeg2Rad;
        // Sine for x and cosine for y put angle 0 at the top of the rim: 90 degrees gives
        // {knobRadius, 0}, the right-hand side.
        marker->anchoredPosition = {std::sin(a) * knobRadius, std::cos(a) * knobRadius};
    }
}

void SteeringWheelControl::onDisable() {
    grabber_.reset();
    angle_ = 0;
}

void SteeringWheelControl::describe(engine::TypeInfo<SteeringWheelControl>& t) {
    t.field("maxWheelAngle", &SteeringWheelControl::maxWheelAngle)
        .field("returnSpeed", &SteeringWheelControl::returnSpeed)
        .field("knob", &SteeringWheelControl::knob)
        .field("knobRadius", &SteeringWheelControl::knobRadius);
}

}  // namespace vehicle
