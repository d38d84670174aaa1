// The chase camera: behind and above the car, looking at it, and easing after it rather than jumping.
#include "packages/vehicle/car_camera_rig.hpp"

#include <cmath>

#include "engine/render/camera.hpp"
#include "tests/vehicle/vehicle_fixture.hpp"

namespace vehicle::testing {
namespace {

class CarCameraRigTest : public VehicleTest {
protected:
    // Builds a tagged camera with the rig on it. The rig is only given its target here; it takes
    // its place when a frame runs or snap is called.
    CarCameraRig& makeRig(GameObject& target) {
        GameObject& camera = world.create("Camera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::Camera>();
        auto& rig = camera.addComponent<CarCameraRig>();
        rig.target = target;
        return rig;
    }
};

TEST_F(CarCameraRigTest, EndsUpBehindAndAboveTheCarLookingAtIt) {
    // Facing +x and turning, so "behind" is not simply -z.
    CarController& car = makeCar("Car", {0, 0.75f, 0}, 90);
    CarCameraRig& rig = makeRig(car.gameObject());
    hold(KeyCode::Up);
    hold(KeyCode::Left);
    // Two seconds of turning, then three without steering, give the camera time to settle behind
    // the new heading.
    world.advance(2);
    letGo(KeyCode::Left);
    world.advance(3);

    Vector3 offset = rig.transform().position() - positionOf(car);
    // The heading is flattened onto the ground and brought back to length 1, so the dot product
    // below is a distance along the level.
    Vector3 level = Vector3::projectOnPlane(car.transform().forward(), Vector3::up()).normalized();
    // Negative means behind the car. Asking for 60% of the set distance leaves room for the lag of
    // a camera following a moving car.
    EXPECT_LT(Vector3::dot(offset, level), -rig.distance * 0.6f);
    EXPECT_GT(offset.y, rig.height * 0.6f);
    Vector3 toCar = (positionOf(car) - rig.transform().position()).normalized();
    // The cosine of the angle between view and car: 0.95 allows about 18 degrees.
    EXPECT_GT(Vector3::dot(rig.transform().forward(), toCar), 0.95f);
}

TEST_F(CarCameraRigTest, StartsInPlaceThenEasesAfterAJump) {
    CarController& car = makeCar();
    CarCameraRig& rig = makeRig(car.gameObject());
    // The first frame puts the camera straight at its place, so its distance is the hypotenuse of
    // the set distance and height.
    world.frames(1);
    Vector3 placed = rig.transform().position();
    EXPECT_NEAR(Vector3::distance(placed, positionOf(car)),
                std::sqrt(rig.distance * rig.distance + rig.height * rig.height), 0.1f);

    car.transform().setPosition(positionOf(car) + Vector3{0, 0, 20});
    world.frames(1);
    // The car jumped 20 units along z. The camera must move in that frame, but by less than half
    // of the jump.
    float step = rig.transform().position().z - placed.z;
    EXPECT_GT(step, 0.5f);
    EXPECT_LT(step, 10);
}

TEST_F(CarCameraRigTest, ThePositionEasesAtDampingAndTheViewTurnsAtRotationDamping) {
    GameObject& target = world.create("Target");
    CarCameraRig& rig = makeRig(target);
    engine::Transform& camera = rig.transform();
    world.frames(1);
    const float dt = 1.0f / 60;
    struct Case {
        float damping, rotationDamping;
    };
    // The two rates are swapped between the cases, so using one in place of the other fails.
    for (Case c : {Case{1, 6}, Case{6, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.damping << ", " << c.rotationDamping);
        rig.damping = c.damping;
        rig.rotationDamping = c.rotationDamping;
        rig.snap();
        const Vector3 placed = camera.position();
        target.transform().setPosition(target.transform().position() + Vector3{0, 0, 20});
        world.frames(1);
        // What is left of the 20 units after one frame: about 19.67 at a damping of 1 and 18.10 at
        // 6.
        EXPECT_NEAR(Vector3::distance(camera.position(), placed + Vector3{0, 0, 20}),
                    20 * std::exp(-c.damping * dt), 1e-3f);

        // Snapping again removes the remaining position error, so only the 30 degree turn is left
        // to ease. At a rate of 6 about 27.1 degrees remain after a frame, at 1 about 29.5.
        rig.snap();
        const engine::Quaternion aimed = camera.rotation();
        camera.setRotation(aimed * engine::Quaternion::angleAxis(30, Vector3::up()));
        world.frames(1);
        EXPECT_NEAR(engine::Quaternion::angle(camera.rotation(), aimed),
                    30 * std::exp(-c.rotationDamping * dt), 1e-2f);
    }
}

TEST_F(CarCameraRigTest, AMissingTargetIsOneLogLine) {
    GameObject& nothing = world.create("Nothing");
    CarCameraRig& rig = makeRig(nothing);
    // Destroyed after the rig was given it, so the rig holds a target that no longer exists.
    engine::destroyImmediate(nothing);
    world.frames(3);
    int lines = 0;
    for (const std::string& line : world.logLines())
        if (line.find("has no target") != std::string::npos) ++lines;
    // Three frames ran without a target, so a message logged on each would give 3.
    EXPECT_EQ(lines, 1);
    (void)rig;
}

}  // namespace
}  // namespace vehicle::testing
