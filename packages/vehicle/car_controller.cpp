// Building the car's vehicle from its wheel objects, and turning the driver's input into engine force,
// brakes and steering at each wheel.
#include "packages/vehicle/car_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "packages/vehicle/mobile_controls.hpp"

namespace vehicle {
namespace {

// build(), apply() and placeWheels() all index wheels in the order of the `wheels` list, and an
// index below 2 means a front wheel.
constexpr int kWheelCount = 4;
// Below this speed (m/s) pressing against the way the car rolls drives it that way instead of braking.
constexpr float kReverseSpeed = 1.0f;

// Kept outside any car, so the mode can be set and read before a CarController exists.
ControlMode gControlMode = ControlMode::Buttons;

// NaN fails the comparison and infinity fails isfinite, so neither passes as a usable size.
bool positive(float v) {
    return v > 0 && std::isfinite(v);
}

}  // namespace

const std::vector<std::pair<std::string_view, DriveType>>& enumNames(DriveType) {
    static const std::vector<std::pair<std::string_view, DriveType>> names = {
        {"RearWheelDrive", DriveType::RearWheelDrive},
        {"FrontWheelDrive", DriveType::FrontWheelDrive},
        {"AllWheelDrive", DriveType::AllWheelDrive},
    };
    return names;
}

// The mode is stored before the controls are told, because show() reads it back through
// controlMode(). Without a runtime it is still stored, and controls pick it up in their own
// onEnable or update.
void CarController::setControlMode(ControlMode mode) {
    gControlMode = mode;
    if (engine::Runtime* runtime = engine::Runtime::currentOrNull())
        for (MobileControls* controls : runtime->scene().findObjectsOfType<MobileControls>(true))
            controls->show();
}

ControlMode CarController::controlMode() {
    return gControlMode;
}

// Scene files have set the wheels by now; a car built in code gets them before its first frame.
void CarController::awake() {
    // A failure here stays quiet because start() and update() try again.
    build(false);
}

void CarController::start() {
    // The second attempt reports what is wrong, as the setup should be complete by now.
    if (!vehicle_.exists()) build(true);
}

void CarController::update() {
    // A car that could not be built is tried again every frame, so it starts driving once the
    // problem is gone. Passing !reported_ keeps a lasting problem from being logged each frame.
    if (!vehicle_.exists() && !build(!reported_)) return;
    apply(readControls());
    placeWheels();
}

void CarController::onDisable() {
    // A car disabled before it was built still needs a vehicle for the brakes to act on. The input
    // applied below has only the foot brake set, so all four wheels brake, none is driven and the
    // front pair points straight ahead.
    if (!vehicle_.exists()) build(false);
    CarInput hold;
    hold.brake = 1;
    apply(hold);
}

void CarController::onDestroy() {
    vehicle_.remove();
}

// Checks the settings, measures the wheels against the car, then creates the vehicle. Returns true
// only when the vehicle was created. With `report` false, a failed check is neither logged nor
// marked as reported, so a later attempt can still report it.
bool CarController::build(bool report) {
    auto fail = [&](const std::string& problem) {
        if (report) {
            reported_ = true;
            engine::log::error("CarController of \"" + gameObject().path() + "\": " + problem);
        }
        return false;
    };
    auto* body = getComponent<engine::Rigidbody>();
    if (!body) return fail("needs a Rigidbody on its object");
    // This must come before the loops below, which index `wheels` up to kWheelCount.
    if (wheels.size() != kWheelCount)
        return fail("wheels lists " + std::to_string(wheels.size()) +
                    " objects; it needs four: front left, front right, rear left, rear right");
    if (!positive(wheelRadius)) return fail("wheelRadius must be above zero");
    // Written as a negated >= so that NaN is refused too; zero is allowed.
    if (!(suspensionDistance >= 0)) return fail("suspensionDistance must not be negative");
    for (int i = 0; i < kWheelCount; ++i)
        if (!wheels[i]) return fail("wheels[" + std::to_string(i) + "] is empty");

    const engine::Transform& car = transform();
    // Turns world directions and rotations into the car's frame. It undoes rotation only, so
    // offsets keep their world length on a scaled car.
    engine::Quaternion toCar = car.rotation().inverse();
    std::vector<engine::WheelDesc> descs(kWheelCount);
    wheelRest_.assign(kWheelCount, engine::Quaternion::identity());
    for (int i = 0; i < kWheelCount; ++i) {
        const engine::Transform& w = wheels[i]->transform();
        engine::WheelDesc& d = descs[static_cast<std::size_t>(i)];
        // The wheel object stands where the suspension is fully out, so the mounting point lies
        // suspensionDistance back against the suspension's direction. With a direction of (0, -1,
        // 0), a distance of 0.3 and a wheel at height 0.1 in the car's frame, the connection is at
        // 0.1 + 0.3 = 0.4.
        d.connection = toCar * (w.position() - car.position()) - d.direction * suspensionDistance;
        d.suspensionRestLength = suspensionDistance;
        d.radius = wheelRadius;
        d.front = i < 2;
        // Keeps the way the wheel's model was turned; placeWheels() applies the vehicle's pose on
        // top of it.
        wheelRest_[static_cast<std::size_t>(i)] = toCar * w.rotation();
    }
    engine::VehicleTuning tuning;
    tuning.suspensionStiffness = suspensionStiffness;
    tuning.suspensionDamping = suspensionDamping;
    tuning.suspensionCompression = suspensionCompression;
    tuning.frictionSlip = wheelGrip;
    tuning.rollInfluence = rollInfluence;
    // Without a physics world a quiet attempt stops before create(), leaving reported_ alone so
    // that start() or update() can still report.
    if (!engine::PhysicsWorld::current() && !report) return false;
    // A failed create() marks the problem as reported even on a quiet attempt, so the retries in
    // update() stay quiet.
    if (!vehicle_.create(*body, std::move(descs), tuning)) {
        reported_ = true;
        return false;
    }
    return true;
}

// While the tilt control takes the steering keys they must not steer directly as well, or the full
// 1 or -1 of a key could outweigh the tilt's own value in strongest(). Turning keyboardInput off
// silences the gamepad too, leaving only the on-screen controls.
CarInput CarController::readControls() const {
    MobileControls* controls = mobileControls.get();
    bool keysSteer = !(controls && controls->steersWithKeys());
    CarInput in = keyboardInput ? CarInput::strongest(readKeyboard(keysSteer), readGamepad()) : CarInput{};
    if (controls) in = CarInput::strongest(in, controls->read());
    return in;
}

void CarController::apply(const CarInput& input) {
    CarInput in = input.clamped();
    float v = speed();
    // Pressing against the way the car rolls brakes it first.
    if (in.throttle < 0 && v > kReverseSpeed) {
        // At 5 m/s, a throttle of -0.8 with the foot brake at 0.3 becomes brake 0.8 and throttle
        // 0. The larger value wins, so pressing reverse never weakens the foot brake. Once the
        // speed is within kReverseSpeed the throttle passes through and drives the car backwards.
        in.brake = std::max(in.brake, -in.throttle);
        in.throttle = 0;
    } else if (in.throttle > 0 && v < -kReverseSpeed) {
        in.brake = std::max(in.brake, in.throttle);
        in.throttle = 0;
    }
    // Stored after the conversion above, so appliedInput() shows a brake where the driver pressed
    // against the roll.
    applied_ = in;
    for (int i = 0; i < kWheelCount; ++i) {
        bool front = i < 2;
        bool driven =
            driveType == DriveType::AllWheelDrive ||
            (front ? driveType == DriveType::FrontWheelDrive : driveType == DriveType::RearWheelDrive);
        // The foot brake acts on every wheel and the hand brake adds to it at the rear. With the
        // default torques and both fully on, a front wheel gets 1500 and a rear wheel 1500 + 3000
        // = 4500.
        float brakeTorque = in.brake * maxBrakeTorque + (front ? 0 : in.handBrake * maxHandbrakeTorque);
        // A braked wheel is not driven: the motor would otherwise override its brake.
        float motorTorque = driven && brakeTorque <= 0 ? in.throttle * maxMotorTorque : 0;
        // Torque divided by the radius is the force at the tyre's edge: 800 at a radius of 0.4
        // gives 2000.
        vehicle_.setWheel(i, motorTorque / wheelRadius, std::max(brakeTorque, 0.0f) / wheelRadius,
                          front ? in.steer * maxSteerAngle : 0);
    }
}

void CarController::placeWheels() {
    // wheelRest_ stays empty until build() has passed its checks, so before that the loop does
    // nothing.
    for (int i = 0; i < kWheelCount && static_cast<std::size_t>(i) < wheelRest_.size(); ++i) {
        engine::GameObject* w = wheels[i].get();
        // A wheel object that has gone since the build is skipped, and the others still move.
        if (!w) continue;
        engine::WheelPose pose = vehicle_.wheelPose(i);
        engine::Quaternion rest = wheelRest_[static_cast<std::size_t>(i)];
        engine::Transform& t = w->transform();
        // A wheel hung straight from an unscaled car is placed in the car's frame, sparing a matrix inverse.
        if (t.parent() == &transform() && transform().lossyScale() == engine::Vector3::one())
            t.setLocalPositionAndRotation(pose.localPosition, pose.localRotation * rest);
        else
            t.setPositionAndRotation(pose.position, pose.rotation * rest);
    }
}

void CarController::describe(engine::TypeInfo<CarController>& t) {
    // The Rigidbody required at the end is the one build() looks for on the same object.
    t.field("wheels", &CarController::wheels)
        .field("wheelRadius", &CarController::wheelRadius)
        .field("suspensionDistance", &CarController::suspensionDistance)
        .field("suspensionStiffness", &CarController::suspensionStiffness)
        .field("suspensionDamping", &CarController::suspensionDamping)
        .field("suspensionCompression", &CarController::suspensionCompression)
        .field("wheelGrip", &CarController::wheelGrip)
        .field("rollInfluence", &CarController::rollInfluence)
        .field("driveType", &CarController::driveType)
        .field("maxMotorTorque", &CarController::maxMotorTorque)
        .field("maxBrakeTorque", &CarController::maxBrakeTorque)
        .field("maxHandbrakeTorque", &CarController::maxHandbrakeTorque)
        .field("maxSteerAngle", &CarController::maxSteerAngle)
        .field("keyboardInput", &CarController::keyboardInput)
        .field("mobileControls", &CarController::mobileControls)
        .require<engine::Rigidbody>();
}

}  // namespace vehicle
