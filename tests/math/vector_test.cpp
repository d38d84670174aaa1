// Vector3 operations around their degenerate inputs: zero and non-finite vectors, tiny and straight angles.
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/vector.hpp"
#include "tests/math/expect.hpp"

namespace engine {
namespace {

using test::near;

// Vector operations are checked where the plain formula breaks down: squares that underflow or
// overflow, angles close to 0 and 180, and zero vectors that would be divided by. Ordinary values
// stand beside them to fix the expected results.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(Vector3, NormalizedIsUnitOrZeroNeverNaN) {
    EXPECT_TRUE(near(Vector3{3, 0, 4}.normalized(), {0.6f, 0, 0.8f}));
    // In float, 1e-20 squared is about 1e-40 and loses most of its digits, while 3e38 squared
    // overflows to infinity. The length cannot be taken from the squares of the raw components.
    EXPECT_NEAR(Vector3(1e-20f, 2e-20f, 0).normalized().magnitude(), 1, 1e-6f);
    EXPECT_NEAR(Vector3(3e38f, 3e38f, 0).normalized().magnitude(), 1, 1e-6f);
    for (Vector3 v : {Vector3::zero(), Vector3{kInf, 0, 0}, Vector3{kNaN, 1, 1}}) {
        EXPECT_EQ(v.normalized(), Vector3::zero()) << v;
    }
    EXPECT_EQ(Vector2(0, 0).normalized(), Vector2(0, 0));
    EXPECT_FLOAT_EQ(Vector2(3, 4).normalized().x, 0.6f);
}

TEST(Vector3, AngleIsUnsignedAndAccurateAtTheExtremes) {
    // The rows with 1e-4 are off by 1e-4 radians, or 0.00573 degrees. Their cosines differ from 1
    // or -1 by only 5e-9, which a float cannot hold, so an arccosine would return exactly 0 or
    // 180.
    const struct {
        Vector3 from, to;
        float degrees;
    } cases[] = {
        {{1, 0, 0}, {0, 5, 0}, 90},
        {{1, 0, 0}, {-2, 0, 0}, 180},
        {{1, 1, 0}, {1, 1, 0}, 0},
        {{1, 0, 0}, {1, 1, 0}, 45},
        {{0, 1, 0}, {0, -1, 1e-4f}, 179.994271f},
        {{1, 0, 0}, {1, 1e-4f, 0}, 0.00572958f},
        {{0, 0, 0}, {1, 0, 0}, 0},
        {{1, 0, 0}, {0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3::angle(c.from, c.to), c.degrees, 1e-5f) << c.from << c.to;
    }
}

TEST(Vector3, ProjectionsSplitTheVectorAndTolerateZeroNormal) {
    Vector3 v{3, 4, 5}, n{0, 2, 0};
    // n has length 2, so the dot product of 8 must be divided by 4, giving 2 * n = (0, 4, 0).
    EXPECT_TRUE(near(Vector3::project(v, n), {0, 4, 0}));
    EXPECT_TRUE(near(Vector3::projectOnPlane(v, n), {3, 0, 5}));
    EXPECT_EQ(Vector3::project(v, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::projectOnPlane(v, Vector3::zero()), v);
}

TEST(Vector3, CrossFollowsTheWorldAxes) {
    // Swapping the operands would flip the sign, so this fixes the handedness of the axes.
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::cross(Vector3::forward(), Vector3::right()), Vector3::up());
}

TEST(Vector3, MoveTowardsAndLerpDoNotOvershoot) {
    Vector3 a{0, 0, 0}, b{3, 4, 0};
    // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0).
    EXPECT_TRUE(near(Vector3::moveTowards(a, b, 1), {0.6f, 0.8f, 0}));
    EXPECT_EQ(Vector3::moveTowards(a, b, 10), b);
    // Start and goal coincide, so there is no direction to divide out.
    EXPECT_EQ(Vector3::moveTowards(b, b, 0), b);
    EXPECT_EQ(Vector3::lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::lerp(a, b, -1), a);
    EXPECT_TRUE(near(Vector3::lerp(a, b, 0.5f), {1.5f, 2, 0}));
    EXPECT_FLOAT_EQ(Vector3::distance(a, b), 5);
}

}  // namespace
}  // namespace engine
