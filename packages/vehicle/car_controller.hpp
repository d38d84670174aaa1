// CarController: the player's car. It puts a raycast vehicle on its Rigidbody with four wheels whose
// objects it turns and moves, and drives it from the keyboard and the on-screen controls while enabled;
// disabled, the controls are let go and the brakes hold the car. The control mode for touch screens is one
// static setting shared by every car.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/list.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "packages/vehicle/car_input.hpp"
#include "packages/vehicle/control_mode.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace vehicle {

class MobileControls;

enum class DriveType { RearWheelDrive, FrontWheelDrive, AllWheelDrive };
const std::vector<std::pair<std::string_view, DriveType>>& enumNames(DriveType);

class CarController : public engine::Behaviour {
public:
    // Front left, front right, rear left, rear right: where they stand when the car is built is where the
    // wheels hang with the suspension fully out. The front pair steers.
    engine::List<engine::Ref<engine::GameObject>> wheels;
    float wheelRadius = 0.4f;
    float suspensionDistance = 0.3f;  // travel from fully out to where it rests at its full length
    float suspensionStiffness = 20;   // per unit of the body's mass
    float suspensionDamping = 2.3f;
    float suspensionCompression = 4.4f;
    float wheelGrip = 2;
    float rollInfluence = 0.1f;

    DriveType driveType = DriveType::RearWheelDrive;
    float maxMotorTorque = 800;       // newton metres at each driven wheel
    float maxBrakeTorque = 1500;      // at each wheel
    float maxHandbrakeTorque = 3000;  // at each rear wheel
    float maxSteerAngle = 30;         // degrees

    bool keyboardInput = true;
    engine::Ref<MobileControls> mobileControls;  // optional: the on-screen controls

    // The one call that picks how the on-screen controls work; every MobileControls shows the matching set.
    static void setControlMode(ControlMode mode);
    static ControlMode controlMode();

    // Metres per second along the car's forward axis, negative when reversing.
    float speed() const { return vehicle_.forwardSpeed(); }
    // What the car was last told: the driver's input while enabled, released controls and brakes otherwise.
    const CarInput& appliedInput() const { return applied_; }
    const engine::RaycastVehicle& vehicle() const { return vehicle_; }

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(engine::TypeInfo<CarController>& t);

private:
    bool build(bool report);
    CarInput readControls() const;
    void apply(const CarInput& input);
    void placeWheels();

    engine::RaycastVehicle vehicle_;
    std::vector<engine::Quaternion> wheelRest_;  // each wheel's rotation in the car's frame when built
    CarInput applied_;
    bool reported_ = false;
};

}  // namespace vehicle
