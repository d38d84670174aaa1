// Showing the controls of the current mode, and reading them.
#include "packages/vehicle/mobile_controls.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "packages/vehicle/car_control_button.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/steering_wheel_control.hpp"
#include "packages/vehicle/tilt_control.hpp"

namespace vehicle {
namespace {

// show(), showing() and start() walk this list, so a mode absent from it would never have its set
// switched or checked.
constexpr ControlMode kModes[] = {ControlMode::Buttons, ControlMode::Tilt, ControlMode::SteeringWheel};

}  // namespace

// Returns null when the mode's field is unset, so callers must test the result.
engine::GameObject* MobileControls::setFor(ControlMode mode) const {
    switch (mode) {
        case ControlMode::Buttons:
            return buttonsControls.get();
        case ControlMode::Tilt:
            return tiltControls.get();
        case ControlMode::SteeringWheel:
            return steeringWheelControls.get();
    }
    return nullptr;
}

// Sets that are not assigned are skipped, and the label is optional. Afterwards showing() holds,
// which stops update() from calling this again.
void MobileControls::show() {
    ControlMode mode = CarController::controlMode();
    for (ControlMode m : kModes)
        if (engine::GameObject* set = setFor(m)) set->setActive(m == mode);
    if (engine::Text* label = modeLabel.get()) label->setText(std::string(controlModeName(mode)));
}

// Compares each set's own active flag rather than its state in the hierarchy. A set under an
// inactive parent therefore still counts as correct, and update() does not keep switching it in
// vain.
bool MobileControls::showing() const {
    ControlMode mode = CarController::controlMode();
    for (ControlMode m : kModes)
        if (engine::GameObject* set = setFor(m); set && set->activeSelf() != (m == mode)) return false;
    return true;
}

// A missing set only earns a warning, because the other modes still work; in its mode read()
// returns released controls.
void MobileControls::start() {
    for (ControlMode m : kModes) {
        if (setFor(m)) continue;
        engine::log::warning("MobileControls of \"" + gameObject().path() + "\" has no controls for the " +
                             std::string(controlModeName(m)) + " mode; set its " +
                             (m == ControlMode::Buttons ? "buttonsControls"
                              : m == ControlMode::Tilt  ? "tiltControls"
                                                        : "steeringWheelControls"));
    }
    show();
}

void MobileControls::update() {
    // The mode may have been set while these controls were not in the scene, or before their sets were.
    if (!showing()) show();
}

// Goes through the shared setting, so every MobileControls found in the scene changes along with
// this one.
void MobileControls::nextControlMode() {
    switch (CarController::controlMode()) {
        case ControlMode::Buttons:
            CarController::setControlMode(ControlMode::Tilt);
            break;
        case ControlMode::Tilt:
            CarController::setControlMode(ControlMode::SteeringWheel);
            break;
        case ControlMode::SteeringWheel:
            CarController::setControlMode(ControlMode::Buttons);
            break;
    }
}

// Looks the number up among the known modes instead of casting it, so no invalid ControlMode is
// ever stored. A call with 3 logs the error and leaves the mode as it was.
void MobileControls::selectControlMode(int mode) {
    for (const auto& [name, value] : enumNames(ControlMode{})) {
        if (static_cast<int>(value) != mode) continue;
        CarController::setControlMode(value);
        return;
    }
    engine::log::error("MobileControls.selectControlMode: " + std::to_string(mode) +
                       " is not a control mode; use 0 (Buttons), 1 (Tilt) or 2 (SteeringWheel)");
}

CarInput MobileControls::read() const {
    CarInput in;
    engine::GameObject* set = setFor(CarController::controlMode());
    // Hidden or disabled controls count as released, so the car does not keep driving on input
    // from a set the player cannot see.
    if (!isActiveAndEnabled() || !set || !set->activeInHierarchy()) return in;
    // Buttons, tilt and wheel all add into the same input, whichever set they sit in. A SteerRight
    // button with a tilt of 0.5 makes 1.5, and the clamp at the end brings it back to 1.
    for (CarControlButton* button : set->getComponentsInChildren<CarControlButton>()) button->contribute(in);
    if (auto* tilt = set->getComponentInChildren<TiltControl>(); tilt && tilt->isActiveAndEnabled())
        in.steer += tilt->tilt();
    if (auto* wheel = set->getComponentInChildren<SteeringWheelControl>();
        wheel && wheel->isActiveAndEnabled())
        in.steer += wheel->steer();
    return in.clamped();
}

// The conditions match those under which read() uses the tilt, so CarController withholds the
// steering keys only while the tilt really feeds the car. If the set is hidden or the TiltControl
// is disabled, the keys steer directly again.
bool MobileControls::steersWithKeys() const {
    if (!isActiveAndEnabled() || CarController::controlMode() != ControlMode::Tilt) return false;
    engine::GameObject* set = tiltControls.get();
    if (!set || !set->activeInHierarchy()) return false;
    auto* tilt = set->getComponentInChildren<TiltControl>();
    return tilt && tilt->isActiveAndEnabled() && tilt->keysTilt;
}

void MobileControls::describe(engine::TypeInfo<MobileControls>& t) {
    // The two methods are registered by name beside the fields; show() is left out, since changing
    // the mode calls it.
    t.field("buttonsControls", &MobileControls::buttonsControls)
        .field("tiltControls", &MobileControls::tiltControls)
        .field("steeringWheelControls", &MobileControls::steeringWheelControls)
        .field("modeLabel", &MobileControls::modeLabel)
        .method("nextControlMode", &MobileControls::nextControlMode)
        .method("selectControlMode", &MobileControls::selectControlMode);
}

}  // namespace vehicle
