// The engine's raycast vehicle: wheels stand on solid ground (not on triggers or their own body), the
// vehicle follows its body through rebuilds, deactivation and destruction, and misuse is a log line.
#include <cmath>

#include "engine/physics/raycast_vehicle.hpp"
#include "tests/physics/physics_fixture.hpp"

namespace engine::testing {
namespace {

class RaycastVehicleTest : public PhysicsTest {
protected:
    RaycastVehicleTest() { box("Ground", {0, -0.5f, 0}, {200, 1, 200}); }

    // A one-tonne box with four wheels whose suspensions hang 0.3 below the corners of its underside.
    Rigidbody& chassis(Vector3 at = {0, 0.7f, 0}, float yaw = 0) {
        GameObject& o = box("Chassis", at, {1.8f, 0.6f, 4});
        o.transform().setRotation(Quaternion::euler(0, yaw, 0));
        auto& r = body(o);
        r.mass = 1000;
        return r;
    }
    static std::vector<WheelDesc> wheels() {
        std::vector<WheelDesc> w(4);
        const Vector3 at[] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            w[static_cast<std::size_t>(i)].connection = at[i];
            w[static_cast<std::size_t>(i)].front = i < 2;
        }
        return w;
    }
    void driveAll(RaycastVehicle& v, float newtons) {
        for (int i = 0; i < v.wheelCount(); ++i) v.setEngineForce(i, newtons);
    }
};

TEST_F(RaycastVehicleTest, WheelsRestOnSolidGroundWithTheSuspensionCarryingTheWeight) {
    // A trigger volume under the car must not hold it up.
    GameObject& zone = box("Zone", {0, 0.25f, 0}, {10, 0.5f, 10});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    Rigidbody& r = chassis();
    RaycastVehicle v;
    ASSERT_TRUE(v.create(r, wheels()));
    world.advance(2);
    // Four springs of stiffness k per unit mass carry g: each is shorter than its rest length by g / 4k.
    float sag = 9.81f / (4 * VehicleTuning{}.suspensionStiffness);
    for (int i = 0; i < 4; ++i) {
        WheelPose p = v.wheelPose(i);
        EXPECT_TRUE(p.grounded);
        EXPECT_NEAR(p.suspensionLength, WheelDesc{}.suspensionRestLength - sag, 0.01f);
        EXPECT_NEAR(p.position.y, WheelDesc{}.radius, 0.01f);
    }
    EXPECT_NEAR(r.transform().position().y, 0.7f - sag, 0.01f);
}

TEST_F(RaycastVehicleTest, WheelsOfAKinematicBodyHangAtTheirRestLength) {
    // A kinematic body's wheels never cast, so Bullet has no suspension length of its own to report.
    Rigidbody& r = chassis({0, 5, 0});
    r.isKinematic = true;
    RaycastVehicle v;
    ASSERT_TRUE(v.create(r, wheels()));
    world.frames(2);
    for (int i = 0; i < 4; ++i) {
        WheelPose p = v.wheelPose(i);
        EXPECT_FALSE(p.grounded);
        EXPECT_FLOAT_EQ(p.suspensionLength, WheelDesc{}.suspensionRestLength);
        EXPECT_NEAR(p.position.y, 5 - WheelDesc{}.suspensionRestLength, 1e-5f);
    }
}

TEST_F(RaycastVehicleTest, PositiveForceDrivesAlongTheBodysForwardAxis) {
    Rigidbody& r = chassis({0, 0.7f, 0}, 90);
    RaycastVehicle v;
    ASSERT_TRUE(v.create(r, wheels()));
    world.advance(0.5);
    driveAll(v, 1000);
    world.advance(2);
    EXPECT_GT(r.transform().position().x, 2);
    EXPECT_NEAR(r.transform().position().z, 0, 0.05f);
    EXPECT_GT(v.forwardSpeed(), 2);
}

TEST_F(RaycastVehicleTest, FollowsItsBodyThroughRebuildsAndDeactivation) {
    Rigidbody& r = chassis();
    RaycastVehicle v;
    ASSERT_TRUE(v.create(r, wheels()));
    world.advance(1);
    float resting = r.transform().position().y;

    r.mass = 1200;  // rebuilds the body's Bullet object
    world.advance(1);
    EXPECT_TRUE(v.simulated());
    EXPECT_NEAR(r.transform().position().y, resting, 0.01f);

    r.gameObject().setActive(false);
    world.frames(1);
    EXPECT_TRUE(v.exists());
    EXPECT_FALSE(v.simulated());
    r.gameObject().setActive(true);
    world.advance(1);
    EXPECT_TRUE(v.simulated());
    EXPECT_NEAR(r.transform().position().y, resting, 0.01f);

    engine::destroy(r.gameObject());
    world.frames(2);
    EXPECT_FALSE(v.exists());
}

TEST_F(RaycastVehicleTest, MisuseIsALogLine) {
    Rigidbody& r = chassis();
    RaycastVehicle none;
    EXPECT_FALSE(none.create(r, {}));
    EXPECT_TRUE(world.logged("needs at least one wheel"));

    auto bad = wheels();
    bad[2].radius = 0;
    EXPECT_FALSE(none.create(r, bad));
    EXPECT_TRUE(world.logged("wheel 2 has a radius"));

    RaycastVehicle v;
    ASSERT_TRUE(v.create(r, wheels()));
    v.setEngineForce(4, 100);
    v.setBrake(-1, 100);
    EXPECT_TRUE(world.logged("wheel 4 is not one of its 4 wheels"));
    v.setSteering(0, std::nanf(""));
    EXPECT_TRUE(world.logged("pass a finite number"));
    world.advance(0.5);
    EXPECT_NEAR(r.transform().position().x, 0, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
