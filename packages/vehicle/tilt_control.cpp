// The keyboard stand-in for the device's tilt, and its on-screen marker.
#include "packages/vehicle/tilt_control.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/math/functions.hpp"
#include "engine/ui/rect_transform.hpp"

namespace vehicle {

// Keeps a single tilt value in -1..1, fed by setTilt() or by the keys, and slides the marker to
// match. Readings that are NaN or infinite are dropped and the last tilt stays. While keysTilt is
// on, update() pulls the value towards the keys' target each frame, so a reading lasts only with
// keysTilt off.
void TiltControl::setTilt(float tilt) {
    if (std::isfinite(tilt)) tilt_ = engine::math::clamp(tilt, -1.0f, 1.0f);
}

void TiltControl::update() {
    using engine::Input;
    using engine::KeyCode;
    if (keysTilt) {
        // Opposite keys held together cancel out to 0.
        float target = (Input::getKey(KeyCode::Right) || Input::getKey(KeyCode::D) ? 1.0f : 0.0f) -
                       (Input::getKey(KeyCode::Left) || Input::getKey(KeyCode::A) ? 1.0f : 0.0f);
        // At 2.5 per second, going from upright to full lean takes 0.4 s.
        tilt_ = engine::math::moveTowards(tilt_, target, tiltSpeed * engine::Time::deltaTime());
    }
    if (engine::RectTransform* marker = indicator.get()) {
        engine::Vector2 at = marker->anchoredPosition;
        marker->anchoredPosition = {tilt_ * indicatorRange, at.y};
    }
}

void TiltControl::describe(engine::TypeInfo<TiltControl>& t) {
    t.field("tiltSpeed", &TiltControl::tiltSpeed)
        .field("keysTilt", &TiltControl::keysTilt)
        .field("indicator", &TiltControl::indicator)
        .field("indicatorRange", &TiltControl::indicatorRange)
        .method("setTilt", &TiltControl::setTilt);
}

}  // namespace vehicle
