// Rigid bodies: kinematic freeze, forces, a body made of its children's colliders, drag, layers, and time
// scale 0.
#include "engine/core/time.hpp"
#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

// Checks how rigid bodies respond to settings changed while they are being simulated. Each test
// builds boxes or balls through the fixture, lets the shared world run for some frames, and then
// compares transforms and velocities with values worked out by hand. Gravity is turned off where
// only one velocity component matters. Several tests run a frame between setting up a body and
// acting on it, so that the body is already simulated when the change comes.
class Bodies : public PhysicsTest {};

TEST_F(Bodies, KinematicBodyStopsAndIsMovedOnlyByItsTransform) {
    GameObject& crate = box("Crate", {0, 10, 0});
    Rigidbody& r = body(crate);
    world.advance(0.5);
    ASSERT_LT(r.velocity().y, -3) << "falling first";

    r.isKinematic = true;
    // Read before another frame runs, so the switch to kinematic has to clear the velocity at
    // once.
    EXPECT_EQ(r.velocity(), Vector3::zero());
    world.frames(1);
    Vector3 frozen = crate.transform().position();
    // Large enough that, if it were stored and applied later, the crate would shoot upwards and
    // fail the falling check at the end.
    r.addForce({0, 1000, 0}, ForceMode::Impulse);
    r.setVelocity({5, 0, 0});
    world.advance(1);
    EXPECT_EQ(crate.transform().position(), frozen);
    EXPECT_EQ(r.velocity(), Vector3::zero());

    crate.transform().setPosition({3, 2, 1});
    world.advance(0.5);
    EXPECT_EQ(crate.transform().position(), (Vector3{3, 2, 1}));

    r.isKinematic = false;
    world.advance(0.5);
    // From y = 2, half a second of free fall from rest covers about 1.2 m, which ends well below
    // 1.5.
    EXPECT_LT(crate.transform().position().y, 1.5f) << "dynamic again, it falls";
}

TEST_F(Bodies, ForcesActOnTheNextStepOnly) {
    struct Case {
        ForceMode mode;
        Vector3 amount;
        float expectedSpeed;  // of a 2 kg body after one 1/60 s step
    };
    // With 2 kg and a step of 1/60 s: a force of 120 gives 120 / 2 / 60 = 1, an acceleration of 60
    // gives 60 / 60 = 1 whatever the mass, an impulse of 4 gives 4 / 2 = 2, and a velocity change
    // is taken as it is.
    const Case cases[] = {{ForceMode::Force, {0, 0, 120}, 1},
                          {ForceMode::Acceleration, {0, 0, 60}, 1},
                          {ForceMode::Impulse, {0, 0, 4}, 2},
                          {ForceMode::VelocityChange, {0, 0, 3}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject& o = box("Puck", {0, 0, 0});
        Rigidbody& r = body(o, false);
        r.mass = 2;
        world.frames(1);
        r.addForce(c.amount, c.mode);
        world.frames(1);
        EXPECT_NEAR(r.velocity().z, c.expectedSpeed, 1e-3f);
        world.frames(5);
        EXPECT_NEAR(r.velocity().z, c.expectedSpeed, 1e-3f) << "a force lasts one step";
        // The next puck is created at the same place, so this one has to be gone at once or the
        // two would collide.
        destroyImmediate(o);
    }
}

TEST_F(Bodies, CollidersOfChildrenMakeOneBodyWithTheParentsRigidbody) {
    GameObject& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20}, "Ground");
    (void)ground;
    GameObject& cart = world.create("Cart");
    cart.transform().setPosition({0, 2, 0});
    // The cart has no collider of its own, and the wheels arrive after its body exists, so the
    // body has to take on colliders that are parented later.
    body(cart);
    auto& log = cart.addComponent<ContactLog>();
    for (float x : {-1.5f, 1.5f}) {
        GameObject& wheel = box("Wheel", {x, 2, 0}, {1, 1, 1}, "Wheel");
        // The wheel keeps its world position when parented and stays level with the cart. Keeping
        // its local values instead would lift it to 2 m above the cart.
        wheel.transform().setParent(&cart.transform());
    }
    world.advance(3);
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.02f) << "both children rest on the ground";
    EXPECT_NEAR(cart.transform().eulerAngles().z, 0, 0.5f) << "level: neither side sank";
    ASSERT_FALSE(log.events.empty()) << "the body's object hears its children's contacts";
    EXPECT_EQ(log.events.front(), "CollisionEnter Ground");
}

TEST_F(Bodies, ABallRollsTheSameWhetherItsColliderIsOnItsOwnObjectOrATurnedChild) {
    // Spin turns into roll as the ball lands, at a speed set by how the ball resists turning.
    box("Ground", {0, -0.5f, 0}, {40, 1, 40}, "Ground");
    // The return type is spelled out because plain auto would deduce a value and try to copy the
    // object.
    auto ball = [&](float z, bool onChild) -> GameObject& {
        GameObject& o = world.create("Ball");
        o.transform().setPosition({0, 0.6f, z});
        GameObject& holder = onChild ? world.create("Shell") : o;
        if (onChild) {
            // Passing false keeps the local pose, so the shell sits exactly at the ball's centre.
            holder.transform().setParent(&o.transform(), false);
            holder.transform().setLocalRotation(Quaternion::angleAxis(90, Vector3::up()));
        }
        holder.addComponent<SphereCollider>();
        // A negative spin about z drags the underside towards -x, so friction on landing pushes
        // the ball towards +x.
        body(o).setAngularVelocity({0, 0, -10});
        return o;
    };
    GameObject& own = ball(-5, false);
    GameObject& child = ball(5, true);
    world.advance(2);
    float rolled = own.transform().position().x;
    EXPECT_GT(rolled, 1) << "the spin became a roll";
    EXPECT_NEAR(rolled, child.transform().position().x, 0.01f * rolled);
}

TEST_F(Bodies, DragDividesTheSpeedByOnePlusDragTimesTheStepAndMayChangeAtAnyTime) {
    GameObject& puck = box("Puck", {0, 0, 0});
    Rigidbody& r = body(puck, false);
    world.frames(1);
    r.setVelocity({0, 0, 10});
    world.frames(1);
    EXPECT_NEAR(r.velocity().z, 10, 1e-4f) << "no drag by default";
    r.drag = 3;
    world.frames(1);
    // 10 / 1.05 is about 9.524. Multiplying by 1 - 0.05 would give 9.5, which the tolerance is
    // tight enough to tell apart.
    EXPECT_NEAR(r.velocity().z, 10 / (1 + 3 * PhysicsWorld::kFixedStep), 1e-3f);
}

TEST_F(Bodies, ABodyCollidesByItsCurrentLayer) {
    GameObject& ground = box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    ground.setLayer(9);
    physics.setLayersCollide(8, 9, false);
    GameObject& crate = box("Crate", {0, 2, 0});
    crate.setLayer(8);
    body(crate);
    world.advance(1);
    EXPECT_LT(crate.transform().position().y, -1) << "layer 8 falls through layer 9";

    crate.transform().setPosition({0, 2, 0});
    // Clears the speed gained in a second of falling, so the second drop starts from rest.
    crate.getComponent<Rigidbody>()->setVelocity({});
    // The layer changes on a body that is already simulated, and the ground stays on layer 9, so
    // the new pairing has to take effect without rebuilding anything in the test.
    crate.setLayer(0);
    world.advance(2);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "on layer 0 it lands";
}

TEST_F(Bodies, TimeScaleZeroFreezesTheSimulation) {
    GameObject& crate = box("Crate", {0, 10, 0});
    Rigidbody& r = body(crate);
    world.advance(0.5);
    Vector3 position = crate.transform().position();
    Vector3 velocity = r.velocity();

    Time::setTimeScale(0);
    world.advance(1);
    // Exact equality, because no step at all may run, not even a tiny one.
    EXPECT_EQ(crate.transform().position(), position);
    EXPECT_EQ(r.velocity(), velocity);

    Time::setTimeScale(1);
    world.advance(0.1);
    EXPECT_LT(crate.transform().position().y, position.y);
}

}  // namespace
}  // namespace engine::testing
