// The cinematic brain: shot timing, aiming at targets and points, holding or looping at the end, and
// starting over each time its camera is shown.
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/render/render_types.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/ui_types.hpp"
#include "packages/cinematic/cinematic_brain.hpp"
#include "packages/cinematic/cinematic_types.hpp"

namespace cinematic {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::testing::World;

// Plays a CinematicBrain through simulated time and compares its camera's position and facing with
// values worked out by hand. The fixture builds a two-shot sequence lasting three seconds, and
// most tests advance the World to a chosen moment in it, changing the car, the loop flag or the
// camera's active state on the way. The last test loads its shots from scene text instead. This
// tolerance absorbs rounding in the vector comparisons.
constexpr float kTolerance = 1e-3f;

void expectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

class CinematicTest : public ::testing::Test {
protected:
    // Types are registered before the objects are made, and the car before the shots, because the
    // first shot refers to it.
    CinematicTest() {
        engine::registerUiTypes();
        registerCinematicTypes();
        GameObject& carObject = world.create("Car");
        carObject.transform().setPosition({5, 0, 10});
        car = engine::Ref<GameObject>(&carObject);
        // Two seconds along x, watching the car; then one second up the z axis, watching a fixed point.
        auto& camera = world.create("IntroCamera").addComponent<CinematicBrain>();
        // The values are start, end, target, point to look at and seconds. The second shot has no
        // target, so its point decides the aim.
        camera.shots = {CinematicShot{{0, 0, 0}, {10, 0, 0}, car, {}, 2},
                        CinematicShot{{0, 5, 0}, {0, 5, 10}, nullptr, {0, 5, 20}, 1}};
        brain = &camera;
    }
    World world;
    engine::Ref<GameObject> car;
    CinematicBrain* brain = nullptr;
};

TEST_F(CinematicTest, TravelsEachShotOverItsDurationLookingAtItsTargetThenHoldsTheEnd) {
    EXPECT_NE(brain->getComponent<engine::Camera>(), nullptr) << "a brain comes with its camera";
    int finished = 0;
    brain->onFinished.addListener(*brain, [&](const engine::MethodArg&) { ++finished; });
    engine::Transform& camera = brain->transform();

    // One second of two puts the camera at x = 5, and the car at (5, 0, 10) is then straight ahead
    // along z.
    world.advance(1);
    EXPECT_EQ(brain->currentShot(), 0);
    expectNear(camera.position(), {5, 0, 0}, "half way through the first shot");
    expectNear(camera.forward(), {0, 0, 1}, "facing the car");

    // At 1.5 s the camera is at x = 7.5, so the direction to the moved car is (2.5, 0, 0.5) before
    // normalizing. An aim fixed at the start of the shot would fail here.
    car->transform().setPosition({10, 0, 0.5f});
    world.advance(0.5);
    expectNear(camera.position(), {7.5f, 0, 0}, "three quarters");
    expectNear(camera.forward(), Vector3{2.5f, 0, 0.5f}.normalized(), "following the car as it moves");

    world.advance(1);  // 2.5 s: half way through the second shot
    EXPECT_EQ(brain->currentShot(), 1);
    expectNear(camera.position(), {0, 5, 5}, "second shot");
    expectNear(camera.forward(), {0, 0, 1}, "facing the point");

    // This reaches 4.5 s, well past the 3 s total. The position must stay at the end, and the
    // listener must have run once, not on every later frame.
    world.advance(2);
    EXPECT_TRUE(brain->finished());
    expectNear(camera.position(), {0, 5, 10}, "holds the last shot's end");
    EXPECT_EQ(finished, 1);
}

TEST_F(CinematicTest, LoopsBackToTheFirstShotWhenAsked) {
    brain->loop = true;
    // Taking the 3 s cycle from 3.5 s leaves 0.5 s, a quarter of the first shot's 2 s, hence x =
    // 2.5.
    world.advance(3.5);
    EXPECT_FALSE(brain->finished());
    EXPECT_EQ(brain->currentShot(), 0);
    expectNear(brain->transform().position(), {2.5f, 0, 0}, "a quarter into the first shot again");
}

TEST_F(CinematicTest, StartsOverEachTimeItIsShownAndAimsAtThePointOnceTheTargetIsGone) {
    world.advance(2.5);
    // The camera is hidden in the middle of the second shot, so resuming there would show as shot
    // 1 below.
    brain->gameObject().setActive(false);
    world.advance(1);
    brain->gameObject().setActive(true);
    // No time is advanced between showing the camera and these checks, so activation itself must
    // reset the shot and place the camera.
    EXPECT_EQ(brain->currentShot(), 0);
    expectNear(brain->transform().position(), {0, 0, 0}, "shown again: the first shot's start");

    brain->shots[0].lookAt = {2.5f, 0, -10};  // straight behind where the camera will be
    // The shot still holds its reference to the car. Half a second in, the camera is at (2.5, 0,
    // 0), so falling back to the point gives (0, 0, -1), while the car lay on the positive z side.
    engine::destroy(*car);
    world.advance(0.5);
    expectNear(brain->transform().forward(), {0, 0, -1}, "no target: the shot's point");
}

TEST_F(CinematicTest, ASceneFileNamesTheTargetByPathAndRefusesUnknownKeys) {
    ASSERT_TRUE(world.loadSceneText(R"({"objects": [{"name": "Truck"}, {"name": "Camera", "components": [
      {"type": "CinematicBrain", "loop": true, "shots": [
        {"from": [0, 0, 0], "to": [0, 0, 4], "target": "Truck", "duration": 2}]}]}]})"));
    auto* loaded = world.scene().find("Camera")->getComponent<CinematicBrain>();
    ASSERT_EQ(loaded->shots.size(), 1u);
    // The path in the text must resolve to the very object loaded in the same scene.
    EXPECT_EQ(loaded->shots[0].target.get(), world.scene().find("Truck"));

    // The shot is otherwise well formed, so the unknown key "look" is the reason for the refusal,
    // and the message has to name it.
    EXPECT_FALSE(world.loadSceneText(R"({"objects": [{"name": "Camera", "components": [
      {"type": "CinematicBrain", "shots": [{"from": [0, 0, 0], "to": [1, 0, 0], "duration": 1, "look": [0, 0, 1]}]}
    ]}]})"));
    EXPECT_TRUE(world.logged("no \"look\""));
}

}  // namespace
}  // namespace cinematic
