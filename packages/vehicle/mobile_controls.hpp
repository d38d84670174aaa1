// MobileControls: the on-screen controls canvas. It shows the set of controls for the current control mode
// (hiding the other two) and reads the one on show into the car's input.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "packages/vehicle/car_input.hpp"
#include "packages/vehicle/control_mode.hpp"

namespace engine {
template <class T>
class TypeInfo;
class Text;
}  // namespace engine

namespace vehicle {

class MobileControls : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> buttonsControls;        // pedal and steering buttons
    engine::Ref<engine::GameObject> tiltControls;           // pedals and a TiltControl
    engine::Ref<engine::GameObject> steeringWheelControls;  // pedals and a SteeringWheelControl
    engine::Ref<engine::Text> modeLabel;                    // optional: shows the mode's name

    // Activates the set for CarController::controlMode() and deactivates the others.
    void show();
    // For a switch button: the next mode, in the order Buttons, Tilt, SteeringWheel.
    void nextControlMode();
    // For mode buttons and scene calls: 0 Buttons, 1 Tilt, 2 SteeringWheel.
    void selectControlMode(int mode);

    // The input of the set on show: its buttons held, the tilt or the wheel's turn.
    CarInput read() const;
    // True while the tilt set is on show with its keyboard stand-in, which takes the steering keys.
    bool steersWithKeys() const;

    void onEnable() override { show(); }
    void start() override;
    void update() override;

    static void describe(engine::TypeInfo<MobileControls>& t);

private:
    engine::GameObject* setFor(ControlMode mode) const;
    bool showing() const;
};

}  // namespace vehicle
