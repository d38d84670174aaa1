// The on-screen controls: one static call picks the set on show, and each set drives the car through the
// pointer (buttons held, the wheel dragged round) or the tilt stand-in keys.
#include <array>
#include <cmath>

#include "engine/core/screen.hpp"
#include "engine/input/input_state.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"
#include "packages/vehicle/car_control_button.hpp"
#include "packages/vehicle/mobile_controls.hpp"
#include "packages/vehicle/steering_wheel_control.hpp"
#include "packages/vehicle/tilt_control.hpp"
#include "tests/vehicle/vehicle_fixture.hpp"

namespace vehicle::testing {
namespace {

using engine::Rect;

// Puts a car and a canvas with three sets of controls on a 1280 by 720 screen, then works them by
// mouse, touch or keys. Input goes from the pointer to a button or wheel, is gathered by
// MobileControls, and reaches the car through its mobileControls reference. Pointer input takes
// effect when a frame runs, whereas a change of mode is checked without one. The mode is static
// and so shared by every car and set of controls; the fixture's destructor puts it back to
// Buttons. Rectangles are in pixels from the bottom-left corner.
constexpr Rect kThrottle{1100, 40, 120, 120};
constexpr Rect kWheel{100, 100, 200, 200};  // centre (200, 200)

class MobileControlsTest : public VehicleTest {
protected:
    MobileControlsTest() {
        engine::registerUiTypes();
        engine::Screen::setSize(1280, 720);
        world.create("EventSystem").addComponent<engine::EventSystem>();
        car = &makeCar();
        controls = &makeControls("Controls");
        // Only this set is linked to the car. Controls that a test makes later are shown or hidden
        // but do not drive it.
        car->mobileControls = engine::Ref<MobileControls>(controls);
    }

    // With anchors and pivot all at the parent's bottom-left corner, the anchored position is the
    // rectangle's own corner and sizeDelta its full size. kThrottle therefore covers x 1100 to
    // 1220 and y 40 to 160.
    GameObject& rect(const std::string& name, GameObject& parent, Rect r) {
        GameObject& go = world.create(name, &parent.transform());
        auto& rt = go.addComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return go;
    }
    // Every set gets a throttle at the same spot, so after a change of mode the pointer rests over
    // the new set's pedal.
    GameObject& panel(const std::string& name, GameObject& canvas) {
        GameObject& go = rect(name, canvas, {0, 0, 1280, 720});
        GameObject& pedal = rect("Throttle", go, kThrottle);
        pedal.addComponent<engine::Image>();
        pedal.addComponent<CarControlButton>().action = CarAction::Throttle;
        return go;
    }
    MobileControls& makeControls(const std::string& name) {
        GameObject& canvas = world.create(name);
        canvas.addComponent<engine::Canvas>();
        GameObject& buttons = panel("Buttons", canvas);
        GameObject& tilt = panel("Tilt", canvas);
        tilt.addComponent<TiltControl>();
        GameObject& wheelSet = panel("Wheel", canvas);
        GameObject& wheel = rect("SteeringWheel", wheelSet, kWheel);
        wheel.addComponent<engine::Image>();
        wheel.addComponent<SteeringWheelControl>();
        auto& c = canvas.addComponent<MobileControls>();
        c.buttonsControls = buttons;
        c.tiltControls = tilt;
        c.steeringWheelControls = wheelSet;
        return c;
    }

    // Screen points from the bottom-left, as the UI sees them.
    void moveTo(float x, float y) { world.script().mouseMoveTopLeft(x, 720 - y); }
    // Moves before pressing so that the press lands on the target, then runs a frame for the UI to
    // handle it. release() leaves the pointer where it is.
    void press(float x, float y) {
        moveTo(x, y);
        world.script().mouseButton(0, true);
        world.frames(1);
    }
    void release() {
        world.script().mouseButton(0, false);
        world.frames(1);
    }
    void pressThrottle() { press(kThrottle.x + 60, kThrottle.y + 60); }

    // The order is buttons, tilt, wheel, which the expected arrays in the tests must follow.
    std::array<bool, 3> shown(const MobileControls& c) const {
        return {c.buttonsControls->activeSelf(), c.tiltControls->activeSelf(),
                c.steeringWheelControls->activeSelf()};
    }

    // Being a member, the UI system exists before the constructor body builds the canvas.
    engine::UiSystem& ui = world.context().emplace<engine::UiSystem>();
    CarController* car = nullptr;
    MobileControls* controls = nullptr;
};

TEST_F(MobileControlsTest, TheStaticModeCallShowsOnlyTheMatchingSet) {
    struct Case {
        ControlMode mode;
        std::array<bool, 3> shown;
    };
    const Case cases[] = {{ControlMode::Tilt, {false, true, false}},
                          {ControlMode::SteeringWheel, {false, false, true}},
                          {ControlMode::Buttons, {true, false, false}}};
    // The first frame brings the new controls into line with the default mode.
    world.frames(1);
    EXPECT_EQ(shown(*controls), (std::array<bool, 3>{true, false, false}));
    for (const Case& c : cases) {
        CarController::setControlMode(c.mode);
        // No frame runs after the call, so the sets must be switched by the time it returns.
        EXPECT_EQ(shown(*controls), c.shown) << controlModeName(c.mode);
    }
    // Controls that arrive later show the mode already chosen.
    CarController::setControlMode(ControlMode::SteeringWheel);
    MobileControls& later = makeControls("Later");
    world.frames(1);
    EXPECT_EQ(shown(later), (std::array<bool, 3>{false, false, true}));
}

TEST_F(MobileControlsTest, TheSwitchCyclesThroughTheModes) {
    world.frames(1);
    controls->nextControlMode();
    EXPECT_EQ(CarController::controlMode(), ControlMode::Tilt);
    controls->nextControlMode();
    EXPECT_EQ(CarController::controlMode(), ControlMode::SteeringWheel);
    controls->nextControlMode();
    EXPECT_EQ(CarController::controlMode(), ControlMode::Buttons);
    // 7 matches none of the three modes: the current one stays and a message is logged.
    controls->selectControlMode(7);
    EXPECT_EQ(CarController::controlMode(), ControlMode::Buttons);
    EXPECT_TRUE(world.logged("is not a control mode"));
}

TEST_F(MobileControlsTest, HoldingTheOnScreenThrottleDrivesTheCarUntilLetGo) {
    world.frames(1);
    Vector3 start = positionOf(*car);
    pressThrottle();
    world.advance(2);
    EXPECT_EQ(car->appliedInput().throttle, 1);
    EXPECT_GT(positionOf(*car).z - start.z, 3);
    release();
    // release() has already run one frame. Another gives the car a chance to read the change,
    // whichever of the UI and the car updates first.
    world.frames(1);
    EXPECT_EQ(car->appliedInput().throttle, 0);
}

TEST_F(MobileControlsTest, AButtonHeldByTwoFingersStaysHeldUntilBothLift) {
    world.frames(1);
    const engine::Vector2 pedal{kThrottle.x + 60, kThrottle.y + 60};
    world.input().pushTouch(1, pedal, engine::TouchPhase::Began);
    // The second finger lands 20 pixels to the right, at x 1180, still inside the pedal that ends
    // at 1220.
    world.input().pushTouch(2, pedal + engine::Vector2{20, 0}, engine::TouchPhase::Began);
    world.frames(1);
    world.input().pushTouch(1, pedal, engine::TouchPhase::Ended);
    world.frames(1);
    // Finger 2 is still down, so lifting finger 1 must not clear the throttle.
    EXPECT_EQ(controls->read().throttle, 1);
    world.input().pushTouch(2, pedal, engine::TouchPhase::Ended);
    world.frames(1);
    EXPECT_EQ(controls->read().throttle, 0);
}

TEST_F(MobileControlsTest, SwitchingModeMidPressLetsTheHiddenButtonGo) {
    world.frames(1);
    pressThrottle();
    EXPECT_EQ(controls->read().throttle, 1);
    CarController::setControlMode(ControlMode::Tilt);
    // Read without a frame in between: hiding the button drops its press at once, though the mouse
    // is still down.
    EXPECT_EQ(controls->read().throttle, 0);
    CarController::setControlMode(ControlMode::Buttons);
    // Showing the set again does not revive the old press, even with the mouse button never
    // released.
    EXPECT_EQ(controls->read().throttle, 0);
}

TEST_F(MobileControlsTest, InTiltModeTheSteeringKeysLeanTheSteeringInGradually) {
    struct Case {
        ControlMode mode;
        bool gradual;
    };
    // Both modes get the same key presses, so the difference in the early reading comes from the
    // mode alone.
    for (Case c : {Case{ControlMode::Buttons, false}, Case{ControlMode::Tilt, true}}) {
        CarController::setControlMode(c.mode);
        world.frames(1);
        hold(KeyCode::Right);
        // Three frames are enough for full steer in Buttons mode, while in Tilt mode the value has
        // only begun to climb.
        world.frames(3);
        float early = car->appliedInput().steer;
        world.advance(0.5);
        if (c.gradual) {
            EXPECT_GT(early, 0) << controlModeName(c.mode);
            EXPECT_LT(early, 0.2f) << controlModeName(c.mode);
        } else {
            EXPECT_EQ(early, 1) << controlModeName(c.mode);
        }
        EXPECT_EQ(car->appliedInput().steer, 1) << controlModeName(c.mode);
        letGo(KeyCode::Right);
        world.advance(1);
        // The comparison is exact: the steering has to come fully to rest at zero, not just near
        // it.
        EXPECT_EQ(car->appliedInput().steer, 0) << controlModeName(c.mode);
    }
}

TEST_F(MobileControlsTest, DraggingTheWheelClockwiseSteersRightAndItSpringsBack) {
    CarController::setControlMode(ControlMode::SteeringWheel);
    world.frames(1);
    // From the top of the wheel a quarter turn clockwise to its right side: half of full lock.
    press(200, 280);
    // The angle runs clockwise from the top: 0 degrees is (200, 280) and 90 is (280, 200). A frame
    // per 10 degrees lets the wheel follow the pointer round.
    for (int step = 1; step <= 9; ++step) {
        float a = static_cast<float>(step) * 10 * engine::math::kDeg2Rad;
        moveTo(200 + 80 * std::sin(a), 200 + 80 * std::cos(a));
        world.frames(1);
    }
    EXPECT_NEAR(car->appliedInput().steer, 0.5f, 0.02f);
    // Back past the top and on: the wheel turns left.
    for (int step = 8; step >= -18; --step) {
        float a = static_cast<float>(step) * 10 * engine::math::kDeg2Rad;
        moveTo(200 + 80 * std::sin(a), 200 + 80 * std::cos(a));
        world.frames(1);
    }
    EXPECT_NEAR(car->appliedInput().steer, -1, 0.02f);
    release();
    // Nothing holds the wheel now, and a second is enough for it to return to the centre.
    world.advance(1);
    EXPECT_EQ(car->appliedInput().steer, 0);
}

}  // namespace
}  // namespace vehicle::testing
