// Euler convention, Euler round trips and the degenerate inputs of the quaternion constructors.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/quaternion.hpp"
#include "tests/math/expect.hpp"

namespace engine {
namespace {

using test::near;
using test::sameRotation;
using test::unitAndFinite;

// Rotations are judged mostly by where they send vectors, since a quaternion and its negation are
// the same turn. The Euler tests first fix the order of the axes with hand-worked images, then
// rely on it for round trips through eulerAngles, including the locked poses at x = +-90. The rest
// cover look, from-to, blending, angle and inverse, each with the inputs that leave a direction or
// an axis undefined, where the result must still be finite.
struct AxisImage {
    Vector3 degrees, input, expected;
};

// Each row is worked out by hand by applying z, then x, then y about the fixed axes; the mixed rows give a
// different answer under any other order.
TEST(QuaternionEuler, MapsAxesByConvention) {
    // In the row marked x before y, x sends forward to down and y leaves down alone; y first would
    // have ended at right. With all three at 90, right goes to up, then forward, then back to
    // right.
    const AxisImage cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},   {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},   // x before y
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // z before x
        {{0, 90, 90}, Vector3::right(), Vector3::up()},       // z before y
        {{90, 90, 90}, Vector3::right(), Vector3::right()},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(near(Quaternion::euler(c.degrees) * c.input, c.expected)) << "euler" << c.degrees;
    }
}

TEST(QuaternionEuler, IsZThenXThenYAboutFixedAxes) {
    const Vector3 angles{30, -50, 70};
    const Vector3 v{0.3f, -1.2f, 2.0f};
    // The innermost rotation acts first, so this reads z, x, y from the inside out.
    Vector3 stepwise = Quaternion::angleAxis(angles.y, Vector3::up()) *
                       (Quaternion::angleAxis(angles.x, Vector3::right()) *
                        (Quaternion::angleAxis(angles.z, Vector3::forward()) * v));
    EXPECT_TRUE(near(Quaternion::euler(angles) * v, stepwise));
    // The same order written as a product, which ties euler to operator* as well as to the
    // rotation of vectors.
    EXPECT_TRUE(sameRotation(Quaternion::euler(angles), Quaternion::euler(0, angles.y, 0) *
                                                            Quaternion::euler(angles.x, 0, 0) *
                                                            Quaternion::euler(0, 0, angles.z)));
}

TEST(Quaternion, ProductAppliesRightOperandFirst) {
    Quaternion yaw = Quaternion::euler(0, 90, 0), pitch = Quaternion::euler(90, 0, 0);
    EXPECT_TRUE(near((yaw * pitch) * Vector3::forward(), yaw * (pitch * Vector3::forward())));
    // Pitch sends forward to down, which yaw does not move. The other order would give right.
    EXPECT_TRUE(near((yaw * pitch) * Vector3::forward(), Vector3::down()));
}

// The test is negated so that NaN counts as out of range; 360 itself does too, as it must be
// reported as 0.
bool inRange(Vector3 e) {
    for (int i = 0; i < 3; ++i)
        if (!(e[i] >= 0 && e[i] < 360)) return false;
    return true;
}

// Rotation-wise round trip for every input; where x is well inside (-90, 90) the angles are unique mod 360
// and must come back themselves.
TEST(QuaternionEuler, EulerAnglesRoundTrip) {
    // The -1e-5 rows aim at wrapping: floats near 360 are about 3e-5 apart, so 360 - 1e-5 rounds
    // to 360, just outside the range.
    const Vector3 cases[] = {
        {0, 0, 0},       {30, 45, 60},     {-30, -45, -60},       {10, 200, 300}, {89, 10, 20},
        {-89, 170, -10}, {400, 725, -370}, {-720, 1e-3f, 359.9f}, {180, 0, 0},    {0, 180, 0},
        {0, 0, 180},     {135, 20, 250},   {90, 30, 0},           {90, 30, 40},   {-90, 10, 20},
        {270, -60, 15},  {450, 0, 0},      {89.9999f, 10, 20},    {0, -1e-5f, 0}, {-1e-5f, -1e-5f, -1e-5f},
    };
    for (Vector3 in : cases) {
        Quaternion q = Quaternion::euler(in);
        Vector3 out = q.eulerAngles();
        EXPECT_TRUE(inRange(out)) << in << " -> " << out;
        EXPECT_TRUE(sameRotation(Quaternion::euler(out), q, 1e-4f)) << in << " -> " << out;
        // deltaAngle first brings x into (-180, 180], so 400 counts as 40 and is compared, while
        // 180 and 135 are left to the rotation check alone.
        if (std::fabs(math::deltaAngle(0, in.x)) <= 89) {
            // Each axis is compared by its wrapped difference, so -30 going in matches 330 coming
            // out.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(math::deltaAngle(out[i], in[i]), 0, 1e-3f)
                    << in << " -> " << out << " axis " << i;
        }
    }
}

// At x = +-90 only y - z (x = 90) or y + z (x = -90) is defined; the whole turn goes to y and z is 0.
TEST(QuaternionEuler, GimbalLockPutsZeroInZ) {
    // For (90, 30, 40) the turn is 30 - 40 = -10, reported as 350. For (-90, 10, 20) it is 10 + 20
    // = 30, and x comes back as 270.
    const struct {
        Vector3 in, expected;
    } cases[] = {
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 10, 20}, {270, 30, 0}},
        {{270, 0, -45}, {270, 315, 0}},
    };
    for (const auto& c : cases) {
        Vector3 out = Quaternion::euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(math::deltaAngle(out[i], c.expected[i]), 0, 1e-3f) << c.in << " -> " << out;
    }
}

// A coarse sweep that crosses both locks and every quadrant, so no branch of the decomposition is missed.
TEST(QuaternionEuler, SweepRoundTripsAndStaysInRange) {
    // Steps of 15 land exactly on x = -90 and x = 90. That makes 24 * 12 * 12 = 3456 poses, and
    // ASSERT ends the test at the first bad one instead of printing thousands.
    for (int x = -180; x < 180; x += 15)
        for (int y = -180; y < 180; y += 30)
            for (int z = -180; z < 180; z += 30) {
                Quaternion q = Quaternion::euler(float(x), float(y), float(z));
                Vector3 out = q.eulerAngles();
                ASSERT_TRUE(inRange(out)) << x << "," << y << "," << z << " -> " << out;
                ASSERT_TRUE(sameRotation(Quaternion::euler(out), q, 1e-4f)) << x << "," << y << "," << z;
            }
}

TEST(QuaternionLookRotation, AlignsForwardAndKeepsUpClose) {
    // Several rows have a forward or up that is not unit length, or an up that is not
    // perpendicular to forward, so both have to be cleaned up inside lookRotation.
    const struct {
        Vector3 forward, up;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}}, {{1, -2, 3}, {0, 1, 0}},
        {{0, 0, 1}, {1, 1, 0}}, {{2, 0, 0}, {0, 5, 1}},  {{-1, 0.1f, -1}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::lookRotation(c.forward, c.up);
        Vector3 f = c.forward.normalized();
        Vector3 u = q * Vector3::up();
        EXPECT_TRUE(unitAndFinite(q));
        EXPECT_TRUE(near(q * Vector3::forward(), f)) << c.forward;
        // The best up is the requested one with its component along forward removed.
        EXPECT_TRUE(near(u, Vector3::projectOnPlane(c.up, f).normalized())) << c.forward << c.up;
    }
    // With up left out, looking along forward must be no turn at all, which fixes the default up.
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::forward()), Quaternion::identity()));
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::right()), Quaternion::euler(0, 90, 0)));
}

TEST(QuaternionLookRotation, DegenerateInputsStayFinite) {
    EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
    // Up is parallel to forward or zero here, so their cross product gives no side axis and
    // another has to be chosen. Forward must still be met; the roll around it is left open.
    const struct {
        Vector3 forward, up;
    } cases[] = {
        {Vector3::up(), Vector3::up()},      {Vector3::down(), Vector3::up()}, {{0, 3, 0}, {0, -2, 0}},
        {Vector3::right(), Vector3::zero()}, {{1, 1, 1}, {2, 2, 2}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::lookRotation(c.forward, c.up);
        EXPECT_TRUE(unitAndFinite(q)) << c.forward << c.up;
        EXPECT_TRUE(near(q * Vector3::forward(), c.forward.normalized())) << c.forward << c.up;
    }
    // Looking straight down with world up behaves like the limit of looking almost down from the front.
    EXPECT_TRUE(near(Quaternion::lookRotation(Vector3::down()) * Vector3::up(), Vector3::forward()));
}

TEST(QuaternionFromTo, RotatesFromOntoTo) {
    // Lengths differ within the pairs, since only direction may count. For opposite vectors the
    // cross product is zero, so an axis has to be picked another way; the slanted pairs make sure
    // that this does not work only along the world axes.
    const struct {
        Vector3 from, to;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{1, 2, 3}, {-3, 0.5f, 2}},
        {{0, 0, 2}, {0, 0, 5}},
        // Opposite pairs have no unique axis.
        {{0, 0, 1}, {0, 0, -1}},
        {{0, 1, 0}, {0, -4, 0}},
        {{1, 0, 0}, {-1, 0, 0}},
        {{1, 2, 3}, {-1, -2, -3}},
        {{0.3f, -0.7f, 0.1f}, {-0.6f, 1.4f, -0.2f}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::fromToRotation(c.from, c.to);
        EXPECT_TRUE(unitAndFinite(q)) << c.from << c.to;
        EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized())) << c.from << c.to;
    }
    // The rotation is the shortest one, so the axis perpendicular to both stays put.
    Quaternion q = Quaternion::fromToRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(near(q * Vector3::up(), Vector3::up()));
    // A zero vector has no direction to turn from or to, so the answer is no turn.
    EXPECT_EQ(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
    EXPECT_EQ(Quaternion::fromToRotation(Vector3::up(), Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionSlerp, InterpolatesTheShortWay) {
    Quaternion a = Quaternion::identity(), b = Quaternion::euler(0, 90, 0);
    // The same rotation as b, but its dot product with a is negative. Unless one sign is flipped,
    // the blend takes the long way of 270 degrees and its middle lies at -135 instead of 45.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 0.5f), Quaternion::euler(0, 45, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, negB, 0.5f), Quaternion::euler(0, 45, 0)));
    // t is clamped, so -1 stops at a and 2 stops at b.
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, -1), a));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, 2), b));
    // Equal inputs have no angle between them, and the usual slerp weights divide by the sine of
    // that angle. The negated pair below becomes the same case once its sign is flipped.
    EXPECT_TRUE(unitAndFinite(Quaternion::slerp(b, b, 0.3f)));
    EXPECT_TRUE(unitAndFinite(Quaternion::slerp(b, negB, 0.3f)));
    EXPECT_TRUE(unitAndFinite(Quaternion::slerp(Quaternion{0, 0, 0, 0}, b, 0.5f)));
}

TEST(QuaternionAngle, MeasuresTheShortestTurn) {
    Quaternion q = Quaternion::euler(10, 20, 30);
    Quaternion negQ{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 90, 0)), 90, 1e-3f);
    // A turn of 270 one way is 90 the other way.
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 270, 0)), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(180, 0, 0)), 180, 1e-3f);
    // Half of 0.01 degrees has a cosine about 4e-9 below 1, which a float rounds to 1, so an
    // arccosine of the dot product would give 0 and miss the tolerance. The axis is not unit
    // length either, so angleAxis has to normalize it.
    EXPECT_NEAR(Quaternion::angle(q, q * Quaternion::angleAxis(0.01f, Vector3::one())), 0.01f, 1e-4f);
    EXPECT_NEAR(Quaternion::angle(q, q), 0, 1e-4f);
    EXPECT_NEAR(Quaternion::angle(q, negQ), 0, 1e-4f);
}

TEST(Quaternion, InverseUndoesAndDegenerateNormalizeIsIdentity) {
    Quaternion q = Quaternion::euler(10, 20, 30);
    Vector3 v{1, 2, 3};
    EXPECT_TRUE(near(q.inverse() * (q * v), v));
    // Three times the unit length, so the conjugate alone is not the inverse: the product would
    // have length 9. It has to be divided by the squared length.
    Quaternion scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    EXPECT_TRUE(near(scaled.inverse() * scaled * v, v));
    EXPECT_TRUE(near(scaled.normalized() * v, q * v));
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
    // Dividing by an infinite length would give NaN in x, so this counts as degenerate like the
    // zero quaternion.
    EXPECT_EQ(Quaternion(inf, 0, 0, 1).normalized(), Quaternion::identity());
    EXPECT_TRUE(Quaternion(0, 0, 0, 0).inverse().isFinite());
    EXPECT_EQ(Quaternion::angleAxis(45, Vector3::zero()), Quaternion::identity());
}

}  // namespace
}  // namespace engine
