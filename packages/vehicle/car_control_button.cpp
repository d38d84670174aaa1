// Pedal and steering buttons: a pointer down holds, the same pointer up lets go.
#include "packages/vehicle/car_control_button.hpp"

#include "engine/core/type_registry.hpp"

namespace vehicle {

// The unnamed parameter only selects the overload by type. The table is built on the first call
// and lives until the program ends, so callers may keep the returned reference.
const std::vector<std::pair<std::string_view, CarAction>>& enumNames(CarAction) {
    static const std::vector<std::pair<std::string_view, CarAction>> names = {
        {"Throttle", CarAction::Throttle},   {"Reverse", CarAction::Reverse},
        {"SteerLeft", CarAction::SteerLeft}, {"SteerRight", CarAction::SteerRight},
        {"Brake", CarAction::Brake},         {"HandBrake", CarAction::HandBrake},
    };
    return names;
}

// Throttle and steer are summed, so opposite buttons held together cancel: Throttle and Reverse
// give 1 - 1 = 0. Two Throttle buttons give 2, which MobileControls::read() clamps to 1. The
// brakes have no opposite, so they are simply set to full.
void CarControlButton::contribute(CarInput& input) const {
    if (!held()) return;
    switch (action) {
        case CarAction::Throttle:
            input.throttle += 1;
            break;
        case CarAction::Reverse:
            input.throttle -= 1;
            break;
        case CarAction::SteerLeft:
            input.steer -= 1;
            break;
        case CarAction::SteerRight:
            input.steer += 1;
            break;
        case CarAction::Brake:
            input.brake = 1;
            break;
        case CarAction::HandBrake:
            input.handBrake = 1;
            break;
    }
}

// Keep this button test the same as in onPointerUp: an id added here leaves the set only through a
// matching up or the clear in onDisable.
void CarControlButton::onPointerDown(engine::PointerEventData& data) {
    if (data.button == 0) pointers_.add(data.pointerId);
}

void CarControlButton::onPointerUp(engine::PointerEventData& data) {
    if (data.button == 0) pointers_.remove(data.pointerId);
}

void CarControlButton::describe(engine::TypeInfo<CarControlButton>& t) {
    t.field("action", &CarControlButton::action).method("setHeld", &CarControlButton::setHeld);
}

}  // namespace vehicle
