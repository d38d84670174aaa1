// The rotate state: the sign of a ring drag, the ring pick on the camera-facing half within the radial
// band, the turn in each mode (swept angle, mouse movement on own axes with the Z-ring sign quirk, world
// axes), and rounding that must never reach the target's rotation.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "gizmo/rotate_action.hpp"
#include "gizmo_fixture.hpp"

namespace gizmo::test {
namespace {

// Drives the rotate state through picking, dragging and releasing a ring, and compares the
// target's rotation with worked angles. Most tests write the hit points, ring distances and facing
// vectors into the controller by hand and run single drawing steps, which keeps camera and pointer
// geometry out of the numbers. A ring is picked in a step with the button up, and later steps with
// the button held turn the target from that grab point. The last fixture runs whole frames with a
// real pointer position, to show that the pieces agree. The sign rule for a ring drag is checked
// on its own first.
TEST(RingTurnSign, FollowsTheHalfTurnAfterTheGrabAngle) {
    struct Case {
        float a1, a2, expected;
    };
    const float d = 0.25f;
    // The turn is positive when the second angle lies within pi after the first, and negative
    // otherwise. From 0.5 the limit is about 3.64, so 3.6 is positive and 3.7 negative. From 4.0
    // the limit wraps to about 0.858, so 0.85 is positive and 1.0 negative.
    for (Case c : {Case{0.5f, 1.0f, d}, Case{1.0f, 0.5f, -d}, Case{0.5f, 3.6f, d}, Case{0.5f, 3.7f, -d},
                   Case{5.0f, 0.5f, d},  // wraps: 0.5 <= 5.0 + pi - 2pi
                   Case{5.0f, 5.5f, d}, Case{5.0f, 4.0f, -d}, Case{4.0f, 0.85f, d}, Case{4.0f, 1.0f, -d}})
        EXPECT_EQ(signedRingTurn(c.a1, c.a2, d), c.expected) << c.a1 << " -> " << c.a2;
}

class Rotate : public GizmoRig {
protected:
    // Selecting runs the first frame, so the values below are written after the controller has
    // started. The ring distances begin at zero, below the band, so no ring can be picked until a
    // test sets one.
    void SetUp() override {
        startAndSelect();
        gizmo.setRotation();
        // Band: Min = (1 - 0.3) * 5 / 10 = 0.35, Max = (1 + 0.3) * 5 / 10 = 0.65.
        gizmo.SetSpread = 1;
        gizmo.Sencsitivity = 0.1f;
        gizmo.distanceMovement = 5;
        gizmo.rlensX = gizmo.rlensY = gizmo.rlensZ = 0;
    }
    // Hides the base class's version, which moves the pointer by a fixed step. The motion here is
    // relative to the current position, so the mouse axes see exactly the given pixels; a zero
    // vector queues no motion and z is ignored.
    void input(bool held, Vector3 pointerMove = {}) {
        const engine::Vector2 now = engine::Input::mousePosition();
        if (pointerMove.x != 0 || pointerMove.y != 0)
            world.input().pushMouseMove({now.x + pointerMove.x, now.y + pointerMove.y});
        button(0, held);
        sample();
    }
    // Each vector should lie in its own ring's plane, because a hit is accepted by its dot product
    // with that ring's vector.
    void facing(Vector3 r, Vector3 u, Vector3 f) {
        CurVectors::rForward = r;
        CurVectors::uForward = u;
        CurVectors::fForward = f;
    }
    // Picks a ring with the button up at hit point `grab`.
    void grab(M ring, Vector3 grab) {
        // The button goes up first because picking happens only while it is not held. Clearing all
        // three hit points then leaves the requested ring as the only candidate, and a distance of
        // 0.5 sits in the middle of the band.
        input(false);
        gizmo.hitX = gizmo.hitY = gizmo.hitZ = {};
        facing({0, 0, 1}, {1, 0, 0}, {0, 1, 0});
        if (ring == M::RX) gizmo.hitX = grab, gizmo.rlensX = 0.5f;
        if (ring == M::RY) gizmo.hitY = grab, gizmo.rlensY = 0.5f;
        if (ring == M::RZ) gizmo.hitZ = grab, gizmo.rlensZ = 0.5f;
        drawStep();
        ASSERT_EQ(gizmo.SelectedType, ring);
    }
    engine::Transform& t() { return target.transform(); }
};

// The hit point decides the side of the ring and the separate distance decides the band, so a case
// can vary one without the other.
struct RingPickCase {
    const char* name;
    Vector3 hitX, hitY, hitZ;
    float rlensX, rlensY, rlensZ;
    M expected;
};

TEST_F(Rotate, PicksARingOnlyOnItsCameraFacingHalfWithinTheBand) {
    // The side test is a dot product that must be above zero: (0, 0.1, 0.5) against (0, 0, 1)
    // gives 0.5, (0, 0.5, 0) gives 0 and the far half gives -0.5. Both ends of the band are
    // excluded, so 0.35 and 0.65 fail while 0.649 passes.
    const RingPickCase cases[] = {
        {"X ring facing, in the band", {0, 0.1f, 0.5f}, {}, {}, 0.5f, 0, 0, M::RX},
        {"perpendicular to the facing half", {0, 0.5f, 0}, {}, {}, 0.5f, 0, 0, M::NONE},
        {"on the far half", {0, 0.1f, -0.5f}, {}, {}, 0.5f, 0, 0, M::NONE},
        {"at the inner bound", {0, 0, 0.5f}, {}, {}, 0.35f, 0, 0, M::NONE},
        {"at the outer bound", {0, 0, 0.5f}, {}, {}, 0.65f, 0, 0, M::NONE},
        {"just inside the outer bound", {0, 0, 0.5f}, {}, {}, 0.649f, 0, 0, M::RX},
        {"Y ring", {}, {0.5f, 0, 0}, {}, 0, 0.5f, 0, M::RY},
        {"Z ring", {}, {}, {0.2f, 0.5f, 0}, 0, 0, 0.5f, M::RZ},
        {"X before Y before Z", {0, 0, 0.5f}, {0.5f, 0, 0}, {0, 0.5f, 0}, 0.5f, 0.5f, 0.5f, M::RX},
        {"Y before Z", {}, {0.5f, 0, 0}, {0, 0.5f, 0}, 0, 0.5f, 0.5f, M::RY},
    };
    // The selection is not reset between cases, so a case expecting NONE right after a pick also
    // shows that a step clears the previous choice.
    for (const RingPickCase& c : cases) {
        SCOPED_TRACE(c.name);
        facing({0, 0, 1}, {1, 0, 0}, {0, 1, 0});
        gizmo.hitX = c.hitX;
        gizmo.hitY = c.hitY;
        gizmo.hitZ = c.hitZ;
        gizmo.rlensX = c.rlensX;
        gizmo.rlensY = c.rlensY;
        gizmo.rlensZ = c.rlensZ;
        auto batches = drawStep();
        EXPECT_EQ(gizmo.SelectedType, c.expected);
        ASSERT_EQ(batches.size(), 3u);
        const M rings[3] = {M::RX, M::RY, M::RZ};
        const Color idle[3] = {kRed, kGreen, kBlue};
        // The colours come from the same step that made the pick, so the highlight must not lag by
        // a step.
        for (std::size_t r = 0; r < 3; ++r)
            EXPECT_EQ(batches[r].colors.front(), c.expected == rings[r] ? kSelected : idle[r]) << r;
    }
}

// The same hit and distance pick the X ring when its facing vector is (0, 0, 1). With a zero
// vector the dot product is 0, which does not count as facing.
TEST_F(Rotate, NoRingCanBePickedBeforeTheRingsWereFirstDrawn) {
    facing({}, {}, {});
    gizmo.hitX = {0, 0.1f, 0.5f};
    gizmo.rlensX = 0.5f;
    engine::Immediate::beginCollecting();
    gizmo.rotateAction.CheckType();
    engine::Immediate::takeBatches();
    EXPECT_EQ(gizmo.SelectedType, M::NONE);
}

TEST_F(Rotate, WithContactALocalDragTurnsByTheAngleSweptAroundTheRing) {
    const Quaternion start = t().localRotation();
    grab(M::RX, {0, 0.5f, 0.8660254f});  // 30 degrees from the ring's angle 0
    input(true);
    // The grab angle is the one from the last step with the button up, so this first held step
    // already covers 30 degrees. That is pi / 6 radians times 40, a turn of about -20.9 degrees
    // about X.
    gizmo.hitX = {0, 0.8660254f, 0.5f};  // 60 degrees
    drawStep();
    const float turn = -(engine::math::kPi / 6) * 40;  // radians times the speed, taken as degrees
    EXPECT_LT(Quaternion::angle(t().localRotation(), start * Quaternion::euler(turn, 0, 0)), 0.05f);

    const Quaternion reached = t().localRotation();
    drawStep();
    EXPECT_LT(Quaternion::angle(t().localRotation(), reached), 1e-3f) << "a still pointer adds nothing";

    // One degree short of the grab angle: the total turn follows the signed angle since the grab.
    const float a = 29 * engine::math::kDeg2Rad;
    // At 29 degrees the signed angle since the grab is one degree the other way, so the whole
    // earlier turn is undone and about 0.7 degrees remain, measured from the start and not from
    // the last step.
    gizmo.hitX = {0, std::sin(a), std::cos(a)};
    drawStep();
    EXPECT_LT(Quaternion::angle(t().localRotation(),
                                start * Quaternion::euler(1 * engine::math::kDeg2Rad * 40, 0, 0)),
              0.05f);
}

TEST_F(Rotate, ThePointerBackOnTheGrabPointNeitherTurnsNorForgetsTheAngleReached) {
    const Vector3 grabPoint{0.6f, 0, 0.2f};
    grab(M::RY, grabPoint);
    input(true, {30, 0, 0});
    // A hit exactly on the grab point leaves the rotation as it is. After a sweep it does not undo
    // the turn either, unlike a hit merely close to the grab point.
    gizmo.hitY = grabPoint;
    const Quaternion start = t().localRotation();
    drawStep();
    EXPECT_EQ(t().localRotation(), start);

    // From (0.6, 0.2) to (0.2, 0.6) in the XZ plane is about 53 degrees, or roughly 37 degrees of
    // turn at speed 40.
    const Vector3 swept{0.2f, 0, 0.6f};
    gizmo.hitY = swept;
    drawStep();
    const Quaternion reached = t().localRotation();
    ASSERT_GT(Quaternion::angle(reached, start), 1.0f);
    gizmo.hitY = grabPoint;
    drawStep();
    EXPECT_EQ(t().localRotation(), reached);
    gizmo.hitY = swept;
    drawStep();
    EXPECT_LT(Quaternion::angle(t().localRotation(), reached), 1e-3f)
        << "the angle reached before the pointer came back still counts as turned";
}

// An arc cosine of a value above 1 is NaN, and a NaN written to the rotation would stay there, so
// the dot product has to be limited first.
TEST_F(Rotate, RoundingNearParallelHitsNeverReachesTheRotation) {
    // Parallel hit points whose unit vectors differ in the last bit: their dot product rounds to just
    // above 1.
    struct Case {
        Vector3 grab;
        float k;
    };
    const Case cases[] = {
        {{0.686258733f, 0.426929086f, 0}, 2.81628633f},  {{0.556506991f, 0.237673342f, 0}, 2.12184978f},
        {{0.694893718f, 0.921018302f, 0}, 0.753140152f}, {{0.189392135f, 0.958708882f, 0}, 1.82952082f},
        {{0.680604935f, 0.182967812f, 0}, 1.61743391f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.grab << " x " << c.k);
        const Quaternion start = t().localRotation();
        grab(M::RZ, c.grab);
        input(true, {5, 0, 0});
        gizmo.hitZ = c.grab * c.k;
        drawStep();
        const Quaternion q = t().localRotation();
        ASSERT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        // (-y, x) is the grab point turned by 90 degrees, so the expected turn is pi / 2 times 40,
        // about 62.8 degrees. A NaN remembered as the angle reached would show up here even if the
        // step before had left the rotation finite.
        gizmo.hitZ = {-c.grab.y, c.grab.x, 0};  // a quarter turn on
        drawStep();
        EXPECT_NEAR(Quaternion::angle(t().localRotation(), start), 90 * engine::math::kDeg2Rad * 40, 1.0f)
            << "the drag still turns by the swept angle afterwards";
        // A step with the button up ends the drag before the rotation is put back, so the next
        // case starts from a new grab.
        input(false);
        drawStep();
        t().setLocalRotation({});
    }
}

struct MouseTurnCase {
    const char* name;
    bool global;
    M ring;
    Vector3 startEuler;
    float dx, dy;  // pointer pixels this frame; the mouse axes read a tenth of them
    Vector3 axis;  // expected turn: about this axis by this many degrees
    float degrees;
    bool worldAxis;
};

TEST_F(Rotate, MouseMovementTurnsAboutOwnAxesWithTheZRingQuirkOrAboutWorldAxesInGlobalMode) {
    // Degrees per unit of mouse axis in global mode, about 73.3. One pixel reads as 0.1, so it
    // turns the target by about 7.3 degrees.
    const float k = 0.017453292f * 105 * 40;
    // In local mode 10 pixels read as 1 and turn by the speed, 40 degrees; the sign depends on the
    // ring and on which way the target faces. The global Z ring adds both axes, 0.1 + 0.1, and
    // turns in the opposite sense to the other two.
    const MouseTurnCase cases[] = {
        {"local X ring", false, M::RX, {}, 0, 10, {1, 0, 0}, 40, false},
        {"local Y ring uses -RS", false, M::RY, {}, 10, 0, {0, 1, 0}, -40, false},
        {"local Z ring: unturned counts as against (0, 0, -1)",
         false,
         M::RZ,
         {},
         10,
         0,
         {0, 0, 1},
         -40,
         false},
        {"local Z ring of a target facing back", false, M::RZ, {0, 180, 0}, 10, 0, {0, 0, 1}, 40, false},
        {"local X ring of an upside-down target", false, M::RX, {0, 0, 180}, 0, 10, {1, 0, 0}, -40, false},
        {"global X ring", true, M::RX, {0, 40, 0}, 0, 1, {1, 0, 0}, -k * 0.1f, true},
        {"global Y ring", true, M::RY, {0, 40, 0}, 1, 0, {0, 1, 0}, -k * 0.1f, true},
        {"global Z ring takes both axes", true, M::RZ, {0, 40, 0}, 1, 1, {0, 0, 1}, k * 0.2f, true},
    };
    for (const MouseTurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        gizmo.GlobalLocation = c.global;
        // Without contact the swept angle plays no part, so the new hit point below does not enter
        // the expected turn.
        gizmo.NeedContactToTurn = false;
        const Quaternion start = Quaternion::euler(c.startEuler);
        t().setLocalRotation(start);
        const Vector3 ringStart = c.ring == M::RX ? Vector3{0, 0.5f, 0.5f} : Vector3{0.5f, 0.5f, 0.5f};
        grab(c.ring, ringStart);
        input(true, {c.dx, c.dy, 0});
        Vector3 moved{0.5f, -0.2f, 0.4f};
        if (c.ring == M::RX) gizmo.hitX = moved;
        if (c.ring == M::RY) gizmo.hitY = moved;
        if (c.ring == M::RZ) gizmo.hitZ = moved;
        drawStep();
        const Quaternion turn = Quaternion::angleAxis(c.degrees, c.axis);
        // Multiplying on the left turns about the world axis, and multiplying on the right turns
        // about the target's own axis. The start rotations other than identity make the difference
        // visible.
        const Quaternion expected = c.worldAxis ? turn * start : start * turn;
        EXPECT_LT(Quaternion::angle(t().localRotation(), expected), 0.01f);
        if (c.global) {
            // In global mode the handles follow only the target's position, with no rotation and
            // unit scale.
            EXPECT_TRUE(gizmo.rotationMatrix == Matrix4x4::trs(t().position(), {}, Vector3::one()));
            EXPECT_TRUE(gizmo.locklocalToWorldMatrix == gizmo.rotationMatrix);
        }
        input(false);
        drawStep();
    }
}

TEST_F(Rotate, ContactIsIgnoredInGlobalMode) {
    gizmo.GlobalLocation = true;
    gizmo.NeedContactToTurn = true;
    // The same grab and sweep turn the target by about 21 degrees in local mode, so only the mode
    // can be what stops the turn here.
    grab(M::RX, {0, 0.5f, 0.8660254f});
    input(true);  // no mouse motion
    gizmo.hitX = {0, 0.8660254f, 0.5f};
    const Quaternion start = t().localRotation();
    drawStep();
    EXPECT_LT(Quaternion::angle(t().localRotation(), start), 1e-4f)
        << "only mouse movement turns in global mode";
}

// Whole frames, pointer on screen: the ring held in local mode with contact to turn.
class RingDrag : public GizmoRig {
protected:
    void SetUp() override {
        startAndSelect();
        gizmo.setRotation();
        world.frames(2);  // the rings are drawn once, so their camera-facing halves are known
    }
    // A point of the Z ring's plane at `degrees` around the ring, `radius` from the centre, on the half
    // that faces the camera.
    Vector3 onZRing(float degrees, float radius = 0.9f) const {
        // Angles count from the middle of the half facing the camera, so values between -90 and 90
        // stay on the part that can be picked. The facing vector is rewritten by drawing, so the
        // same argument can give another point in a later frame.
        const float facing = std::atan2(CurVectors::fForward.y, CurVectors::fForward.x);
        const float a = facing + degrees * engine::math::kDeg2Rad;
        return {radius * std::cos(a), radius * std::sin(a), 0};
    }
};

TEST_F(RingDrag, AStillPointerHoldsTheTurnAndASweepTurnsBySpeedTimesTheSweptAngle) {
    pointAt(worldOf(onZRing(-10)));
    // This frame runs with the button up, so it picks the ring and fixes the grab point before the
    // press.
    world.frames(1);
    ASSERT_EQ(gizmo.SelectedType, M::RZ);
    const Vector3 swept = worldOf(onZRing(10));  // taken in the frame of the grab
    const Quaternion start = target.transform().rotation();

    button(0, true);
    world.frames(1);
    EXPECT_LT(Quaternion::angle(target.transform().rotation(), start), 1e-4f) << "held on the grab point";
    pointAt(swept);
    world.frames(1);
    const Quaternion reached = target.transform().rotation();
    // Applying the swept angle anew in each frame, instead of only its change, would keep the
    // target spinning here.
    for (int frame = 0; frame < 6; ++frame) {
        world.frames(1);
        EXPECT_LT(Quaternion::angle(target.transform().rotation(), reached), 1e-3f)
            << "still frame " << frame;
    }
    // 20 degrees is about 0.349 radians, and times a speed of 40 that gives close to 14 degrees.
    const float expected = 20 * engine::math::kDeg2Rad * static_cast<float>(gizmo.RotationSpeed);
    EXPECT_NEAR(Quaternion::angle(target.transform().rotation(), start), expected, 0.05f);
    EXPECT_TRUE(near(target.transform().rotation() * Vector3::forward(), Vector3::forward()))
        << "turned about its own Z only";
}

}  // namespace
}  // namespace gizmo::test
