// The vehicle demo scene loads with the types the app registers, and its car, camera and controls work,
// several fingers at once.

#include "engine/assets/asset_paths.hpp"
#include "engine/core/screen.hpp"
#include "engine/input/input_state.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_types.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"
#include "packages/vehicle/car_camera_rig.hpp"
#include "packages/vehicle/mobile_controls.hpp"
#include "tests/vehicle/vehicle_fixture.hpp"

namespace vehicle::testing {
namespace {

// Loads the VehicleDemo scene as a whole and checks that its car, camera rig, control sets and
// touch buttons work together. The constructor adds the render and UI types to those the base
// fixture registers, and this has to happen before load() builds the scene. Objects are then found
// by type or path, so the tests depend on names such as Controls/Switch. Both tests end by turning
// every logged line into a failure, so a scene that works but logs something does not pass.
class VehicleSceneTest : public VehicleTest {
protected:
    VehicleSceneTest() {
        engine::registerRenderTypes();
        engine::registerUiTypes();
    }

    bool load() {
        auto path = engine::Assets::scenePath("VehicleDemo");
        std::string error;
        auto text = engine::readTextFile(path, error);
        // A file that cannot be read is reported here with its reason. load() then returns false,
        // and the caller's ASSERT stops the test before it looks for objects.
        EXPECT_TRUE(text) << error;
        return text && world.loadSceneText(*text, "VehicleDemo");
    }

    engine::UiSystem& ui = world.context().emplace<engine::UiSystem>();
};

TEST_F(VehicleSceneTest, LoadsAndDrivesWithTheCameraInTowAndTheModeSwitch) {
    ASSERT_TRUE(load());
    auto* car = engine::findObjectOfType<CarController>();
    ASSERT_NE(car, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    auto* rig = camera->getComponent<CarCameraRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->target.get(), &car->gameObject());

    world.advance(0.5);
    Vector3 start = positionOf(*car);
    hold(KeyCode::Up);
    world.advance(2);
    EXPECT_GT(positionOf(*car).z - start.z, 4);
    // The camera's offset measured along the car's forward direction: below -3 means more than 3
    // units behind.
    EXPECT_LT(Vector3::dot(camera->transform().position() - positionOf(*car), car->transform().forward()),
              -3);

    auto* controls = engine::findObjectOfType<MobileControls>();
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->buttonsControls->activeSelf());
    // Presses the button directly, with no pointer or frame, so the mode, the sets and the label
    // must all have changed when the call returns.
    engine::findObject("Controls/Switch")->getComponent<engine::Button>()->press();
    EXPECT_EQ(CarController::controlMode(), ControlMode::Tilt);
    EXPECT_TRUE(controls->tiltControls->activeSelf());
    EXPECT_FALSE(controls->buttonsControls->activeSelf());
    EXPECT_EQ(controls->modeLabel->text, "Tilt");

    for (const std::string& line : world.logLines()) ADD_FAILURE() << line;
}

TEST_F(VehicleSceneTest, TwoFingersHoldTheThrottleAndASteeringButtonAtOnce) {
    // Set before loading, so that the button centres worked out below belong to this screen size.
    engine::Screen::setSize(1280, 720);
    ASSERT_TRUE(load());
    auto* car = engine::findObjectOfType<CarController>();
    ASSERT_NE(car, nullptr);
    // Takes the touch points from the loaded layout, so moving a button in the scene does not
    // break the test.
    auto centre = [](const char* path) {
        return engine::findObject(path)->getComponent<engine::RectTransform>()->screenRect().center();
    };
    const engine::Vector2 throttle = centre("Controls/Buttons/Throttle"),
                          right = centre("Controls/Buttons/Right");
    engine::InputState& input = world.input();
    input.pushTouch(1, throttle, engine::TouchPhase::Began);
    world.frames(2);
    // The first finger sends nothing more and still counts as down, since a touch lasts until its
    // Ended phase.
    input.pushTouch(2, right, engine::TouchPhase::Began);
    world.advance(0.5);
    EXPECT_EQ(car->appliedInput().throttle, 1);
    EXPECT_EQ(car->appliedInput().steer, 1);
    // The x part of forward is the sine of the heading, so 0.05 is about 3 degrees to the right.
    EXPECT_GT(Vector3::dot(car->transform().forward(), Vector3::right()), 0.05f) << "turning right";

    input.pushTouch(2, right, engine::TouchPhase::Ended);
    world.frames(2);
    EXPECT_EQ(car->appliedInput().throttle, 1) << "the other finger still holds the throttle";
    EXPECT_EQ(car->appliedInput().steer, 0);
    input.pushTouch(1, throttle, engine::TouchPhase::Ended);
    world.frames(2);
    EXPECT_EQ(car->appliedInput().throttle, 0);
    for (const std::string& line : world.logLines()) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace vehicle::testing
