// The car under keyboard control: driving, braking, reversing, steering, freezing and losing control.
#include <cmath>

#include "tests/vehicle/vehicle_fixture.hpp"

namespace vehicle::testing {
namespace {

using CarControllerTest = VehicleTest;

// Drives a test car through key and gamepad input and checks how it moves and what input reaches
// its vehicle. Each test builds a car with makeCar, which faces +z on flat ground, so progress
// shows in z and sideways drift in x. Keys stay down until let go, and a change shows only once
// the world has been advanced. Where a start position matters, half a second usually runs first so
// that the car has settled on its wheels. appliedInput() shows what the controller passed on,
// while speed and position show what physics made of it.
TEST_F(CarControllerTest, UpDrivesItForwardAndSpaceBringsItToAStopAndHoldsIt) {
    CarController& car = makeCar();
    world.advance(0.5);
    Vector3 start = positionOf(car);

    hold(KeyCode::Up);
    world.advance(3);
    Vector3 moved = positionOf(car) - start;
    EXPECT_GT(moved.z, 10);
    EXPECT_LT(std::fabs(moved.x), 0.5f);
    EXPECT_GT(car.speed(), 5);

    letGo(KeyCode::Up);
    hold(KeyCode::Space);
    world.advance(4);
    EXPECT_LT(std::fabs(car.speed()), 0.05f);
    Vector3 stopped = positionOf(car);
    world.advance(1);
    EXPECT_LT(Vector3::distance(positionOf(car), stopped), 0.05f);
}

TEST_F(CarControllerTest, AGameControllerDrivesSteersAndHandBrakes) {
    CarController& car = makeCar();
    world.advance(0.5);
    Vector3 start = positionOf(car);
    world.input().pushGamepadAxis(engine::GamepadAxis::RightTrigger, 1);
    world.input().pushGamepadAxis(engine::GamepadAxis::LeftX, 0.05f);  // inside the dead zone
    world.advance(3);
    Vector3 moved = positionOf(car) - start;
    EXPECT_GT(moved.z, 10);
    EXPECT_LT(std::fabs(moved.x), 0.5f) << "a resting stick does not steer";
    world.input().pushGamepadAxis(engine::GamepadAxis::LeftX, 1);
    world.advance(1);
    EXPECT_GT(positionOf(car).x - start.x, 0.5f) << "full right turns right";
    // An axis keeps its last pushed value, so the trigger has to be set back to 0. The stick is
    // left at full right, so the car brakes with its wheels turned.
    world.input().pushGamepadAxis(engine::GamepadAxis::RightTrigger, 0);
    world.input().pushGamepadButton(engine::GamepadButton::South, true);
    world.advance(4);
    EXPECT_LT(std::fabs(car.speed()), 0.05f);
}

TEST_F(CarControllerTest, HandBrakeStopsTheCarEvenWithTheThrottleHeld) {
    CarController& car = makeCar();
    hold(KeyCode::W);
    world.advance(2.5);
    hold(KeyCode::Space);
    world.advance(4);
    EXPECT_LT(std::fabs(car.speed()), 0.05f);
}

TEST_F(CarControllerTest, DownBrakesWhileRollingForwardThenReverses) {
    CarController& car = makeCar();
    hold(KeyCode::Up);
    world.advance(2);
    letGo(KeyCode::Up);
    hold(KeyCode::Down);
    // One frame is enough: the car still rolls forward, so Down counts as full brake with no
    // throttle.
    world.frames(1);
    EXPECT_EQ(car.appliedInput().throttle, 0);
    EXPECT_EQ(car.appliedInput().brake, 1);

    // Six seconds leave time both to stop and to gather speed backwards under the same held key.
    world.advance(6);
    EXPECT_LT(car.speed(), -1);
    EXPECT_EQ(car.appliedInput().throttle, -1);
}

struct SteerCase {
    KeyCode key;
    float side;  // +1 right, -1 left
};

class SteeringTest : public VehicleTest, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(SteeringTest, TurnsTheCarTowardsTheKey) {
    CarController& car = makeCar();
    hold(KeyCode::Up);
    hold(GetParam().key);
    world.advance(3);
    // Multiplying by side lets one set of checks serve both directions: for Left, a forward x of
    // -0.5 becomes 0.5.
    float side = GetParam().side;
    EXPECT_GT(car.transform().forward().x * side, 0.3f);
    EXPECT_GT(positionOf(car).x * side, 1);
    // Only the front pair steers: a wheel's axle (unlike its spinning forward axis) shows its turn.
    auto axleSwing = [&](int wheel) {
        // Zero while the axle is square to the car. A wheel turned right by an angle a gives
        // -sin(a), so 20 degrees gives about -0.34.
        return Vector3::dot(car.wheels[wheel]->transform().right(), car.transform().forward());
    };
    EXPECT_LT(axleSwing(0) * side, -0.2f);
    EXPECT_LT(axleSwing(1) * side, -0.2f);
    EXPECT_NEAR(axleSwing(2), 0, 1e-3f);
    EXPECT_NEAR(axleSwing(3), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Keys, SteeringTest,
                         ::testing::Values(SteerCase{KeyCode::Right, 1}, SteerCase{KeyCode::D, 1},
                                           SteerCase{KeyCode::Left, -1}, SteerCase{KeyCode::A, -1}));

TEST_F(CarControllerTest, WheelObjectsSitOnTheGroundAndRollWithTheCar) {
    CarController& car = makeCar("Car", {0, 1.5f, 0});
    world.advance(1);
    // The ground's top is at y = 0, so a resting wheel's centre is one radius above it.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(car.wheels[i]->transform().position().y, kWheelRadius, 0.02f);

    hold(KeyCode::Up);
    world.advance(0.5);
    // Rolling forward turns the top of the wheel forward: its up axis leans towards +z.
    Vector3 up0 = car.wheels[0]->transform().up();
    // A single frame keeps the turn between the two samples small. Past half a turn the cross
    // product would change sign.
    world.frames(1);
    Vector3 up1 = car.wheels[0]->transform().up();
    EXPECT_GT(Vector3::cross(up0, up1).x, 0);
}

TEST_F(CarControllerTest, KinematicBodyHoldsStillUnderThrottleAndDrivesOnceReleased) {
    CarController& car = makeCar();
    world.advance(0.5);
    bodyOf(car).isKinematic = true;
    world.frames(1);
    Vector3 frozen = positionOf(car);
    hold(KeyCode::Up);
    world.advance(2);
    EXPECT_LT(Vector3::distance(positionOf(car), frozen), 1e-4f);
    EXPECT_FALSE(car.vehicle().simulated());

    // Up is still held, so releasing the body is all it takes to set the car moving.
    bodyOf(car).isKinematic = false;
    world.advance(2);
    EXPECT_TRUE(car.vehicle().simulated());
    EXPECT_GT(positionOf(car).z - frozen.z, 2);
}

TEST_F(CarControllerTest, DisablingTakesControlAwayAndBrakesUntilEnabledAgain) {
    CarController& car = makeCar();
    hold(KeyCode::Up);
    hold(KeyCode::Right);
    world.advance(1.5);
    // Both keys stay held throughout, so the zero throttle and steer below come from disabling
    // alone.
    car.setEnabled(false);
    world.advance(4);
    EXPECT_EQ(car.appliedInput().throttle, 0);
    EXPECT_EQ(car.appliedInput().steer, 0);
    EXPECT_EQ(car.appliedInput().brake, 1);
    EXPECT_LT(std::fabs(car.speed()), 0.05f);
    Vector3 parked = positionOf(car);
    world.advance(1);
    EXPECT_LT(Vector3::distance(positionOf(car), parked), 0.05f);

    car.setEnabled(true);
    world.advance(1.5);
    // Right is held too and bends the path, so distance is measured rather than z.
    EXPECT_GT(Vector3::distance(positionOf(car), parked), 1);
}

TEST_F(CarControllerTest, KeyboardCanBeSwitchedOff) {
    CarController& car = makeCar();
    car.keyboardInput = false;
    hold(KeyCode::Up);
    world.advance(1);
    EXPECT_LT(std::fabs(car.speed()), 0.05f);
}

TEST_F(CarControllerTest, AWrongWheelListIsOneLogLineAndNoCrash) {
    CarController& car = makeCar();
    // The wheel goes before the first frame, so the controller never sees a full list.
    car.wheels.items().pop_back();
    hold(KeyCode::Up);
    world.advance(1);
    int lines = 0;
    for (const std::string& line : world.logLines())
        if (line.find("it needs four") != std::string::npos) ++lines;
    // A second covers many frames, so a count of one shows that the message is not repeated each
    // frame.
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(car.vehicle().exists());
}

}  // namespace
}  // namespace vehicle::testing
