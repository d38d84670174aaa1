// The orbit camera: ClampAngle, the orbit's degrees per mouse movement, pitch limits, the start-up reading of
// a camera pitched up, and the zoom's field-of-view bounds.
#include "editing/mesh_viewer_camera.hpp"
#include "editing_fixture.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"

namespace editing::test {
namespace {

// Checks the orbit camera from its angle arithmetic up to its movement in a world. The Orbit tests
// hold the right button, push mouse movement, run a frame and compare the camera's rotation and
// position with the expected orbit round the target. The camera's start-up reads its distance and
// pitch from the scene, so target and rotation are placed before the first frame.
TEST(ClampAngle, AddsOrTakesOneTurnThenClamps) {
    struct Case {
        float angle, min, max, expected;
    };
    // Only one turn is added or taken: 370 becomes 10 and -380 becomes -20, but 720 becomes 360,
    // still too large, and is clamped to 80.
    for (Case c :
         {Case{370, -20, 80, 10}, Case{-370, -20, 80, -10}, Case{720, -20, 80, 80}, Case{-380, -90, 90, -20},
          Case{100, -20, 80, 80}, Case{-30, -20, 80, -20}, Case{45, -20, 80, 45}})
        EXPECT_FLOAT_EQ(MeshViewerCamera::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

class Orbit : public EditingWorld {
protected:
    Orbit() {
        target.transform().setPosition({0, 0, 5});
        viewer.target = &target.transform();
    }
    void holdRight(float dx, float dy) {
        // Movement is given relative to the present pointer position. The button is left down, so
        // a caller that needs it up has to release it.
        const engine::Vector2 at = engine::Input::mousePosition();
        world.input().pushMouseButton(1, true);
        world.input().pushMouseMove({at.x + dx, at.y + dy});
        world.frames(1);
    }
    GameObject& target = world.create("Target");
    MeshViewerCamera& viewer = cameraObject.addComponent<MeshViewerCamera>();
};

TEST_F(Orbit, TenUnitsOfMouseXAtDistanceFiveAddOneHundredTwentyDegreesOfYaw) {
    world.frames(1);
    EXPECT_FLOAT_EQ(viewer.distance, 5);
    holdRight(100, 0);  // "Mouse X" reads a tenth of the pixels: 10
    const engine::Transform& t = cameraObject.transform();
    EXPECT_NEAR(Quaternion::angle(t.rotation(), Quaternion::euler(0, 120, 0)), 0, 1e-3f);
    // The camera sits 5 behind the target along its own view direction: at 120 degrees of yaw that
    // is about (-4.33, 0, 7.5).
    EXPECT_LT(
        Vector3::distance(t.position(), Vector3(0, 0, 5) + Quaternion::euler(0, 120, 0) * Vector3(0, 0, -5)),
        1e-4f);
    world.input().pushMouseButton(1, false);
    world.frames(1);
    const Vector3 stood = t.position();
    target.transform().setPosition({3, 0, 5});
    world.frames(1);
    EXPECT_EQ(t.position(), stood) << "it does not follow the target while the key is up";
}

TEST_F(Orbit, APitchLimitHoldsAndACameraPitchedUpIsReadAroundZero) {
    cameraObject.transform().setRotation(Quaternion::euler(-10, 0, 0));
    viewer.YLimits = true;
    world.frames(1);
    // Holding without moving still runs the orbit, so a misread starting pitch would show at once.
    holdRight(0, 0);
    EXPECT_NEAR(Quaternion::angle(cameraObject.transform().rotation(), Quaternion::euler(-10, 0, 0)), 0,
                1e-3f)
        << "read as -10, not 350 clamped to 80";
    // The pitch rises by 2.4 degrees a unit, so 50 units add 120 to -10 and the result is cut to
    // 80.
    holdRight(0, -500);  // "Mouse Y" -50: the pitch would reach 110
    EXPECT_NEAR(Quaternion::angle(cameraObject.transform().rotation(), Quaternion::euler(80, 0, 0)), 0,
                1e-3f);
}

TEST_F(Orbit, TheWheelZoomsWithinItsBounds) {
    struct Case {
        bool limits;
        float steps, expected;
    };
    // A step is worth half a degree. Without limits, 10 + 150 = 160 stops at 140 and 10 - 100
    // stops at 5; with them, 10 + 10 = 20 stops at 15 and 10 - 150 stops at 0.5.
    for (Case c : {Case{false, 300, 140}, Case{false, -200, 5}, Case{true, 20, 15}, Case{true, -300, 0.5f}}) {
        viewer.DistanceLimits = c.limits;
        camera.fieldOfView = 10;
        world.input().pushScroll(c.steps);
        world.frames(1);
        EXPECT_FLOAT_EQ(camera.fieldOfView, c.expected) << c.steps;
    }
    viewer.DistanceLimits = false;
    camera.fieldOfView = 60;
    world.input().pushScroll(2);
    world.frames(1);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 61) << "2 steps read 0.2, times 5";
}

}  // namespace
}  // namespace editing::test
