// Reading the keyboard into a CarInput and merging inputs from several controls.
#include "packages/vehicle/car_input.hpp"

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/math/functions.hpp"

namespace vehicle {
namespace {

// Compares by size but returns the value with its sign: 0.5 and -0.8 give -0.8. On a tie the first
// argument wins, so 1 and -1 give 1 rather than cancelling.
float stronger(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

// Infinity becomes 0 as well, so a broken reading releases the control instead of pushing it
// fully.
float finiteOrZero(float v) {
    return std::isfinite(v) ? v : 0;
}

}  // namespace

// Each field is chosen separately, so throttle may come from one source and steering from another.
CarInput CarInput::strongest(const CarInput& a, const CarInput& b) {
    return {stronger(a.throttle, b.throttle), stronger(a.steer, b.steer), stronger(a.brake, b.brake),
            stronger(a.handBrake, b.handBrake)};
}

CarInput CarInput::clamped() const {
    using engine::math::clamp;
    using engine::math::clamp01;
    // Non-finite values are replaced first, since comparisons with NaN are false and a clamp could
    // let it through.
    return {clamp(finiteOrZero(throttle), -1.0f, 1.0f), clamp(finiteOrZero(steer), -1.0f, 1.0f),
            clamp01(finiteOrZero(brake)), clamp01(finiteOrZero(handBrake))};
}

CarInput readKeyboard(bool steering) {
    using engine::Input;
    using engine::KeyCode;
    // Either key counts as 1 and both together still as 1, so opposite directions cancel exactly
    // when subtracted.
    auto held = [](KeyCode a, KeyCode b) { return Input::getKey(a) || Input::getKey(b) ? 1.0f : 0.0f; };
    CarInput in;
    in.throttle = held(KeyCode::Up, KeyCode::W) - held(KeyCode::Down, KeyCode::S);
    if (steering) in.steer = held(KeyCode::Right, KeyCode::D) - held(KeyCode::Left, KeyCode::A);
    in.handBrake = Input::getKey(KeyCode::Space) ? 1.0f : 0.0f;
    return in;
}

CarInput readGamepad() {
    using engine::GamepadAxis;
    using engine::Input;
    constexpr float kDeadZone = 0.12f;
    float stick = Input::getGamepadAxis(GamepadAxis::LeftX);
    CarInput in;
    in.throttle =
        Input::getGamepadAxis(GamepadAxis::RightTrigger) - Input::getGamepadAxis(GamepadAxis::LeftTrigger);
    // Values from the dead zone's edge pass unscaled: 0.11 gives 0, while 0.12 gives 0.12.
    in.steer = std::fabs(stick) < kDeadZone ? 0.0f : stick;
    in.handBrake = Input::getGamepadButton(engine::GamepadButton::South) ? 1.0f : 0.0f;
    return in;
}

}  // namespace vehicle
