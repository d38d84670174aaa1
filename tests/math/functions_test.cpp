// Scalar helpers: wrapping, angle differences and tolerant comparison.
#include <gtest/gtest.h>

#include "engine/math/functions.hpp"

namespace engine::math {
namespace {

// Tables of inputs and results pin the scalar helpers at their edges: wrapping at multiples of the
// length, half turns, values near zero and ranges with no width.
TEST(Functions, RepeatWrapsIntoHalfOpenRange) {
    const struct {
        float t, length, expected;
    } cases[] = {
        {370, 360, 10}, {-10, 360, 350}, {720, 360, 0}, {-720, 360, 0}, {3.5f, 1, 0.5f}, {0, 5, 0},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(repeat(c.t, c.length), c.expected) << c.t;
    // The naive t - floor(t / length) * length lands exactly on `length` here.
    EXPECT_LT(repeat(-1e-6f, 360), 360.0f);
    // Together with the line above this keeps a tiny negative input inside the range, at both
    // ends.
    EXPECT_GE(repeat(-1e-6f, 360), 0.0f);
}

TEST(Functions, DeltaAngleIsShortestSignedDifference) {
    // Results lie in (-180, 180]: 10 to 350 is 340 - 360 = -20, 0 to 181 becomes -179, and an
    // exact half turn is +180 from either side.
    const struct {
        float current, target, expected;
    } cases[] = {
        {10, 30, 20},  {30, 10, -20}, {350, 10, 20},  {10, 350, -20}, {0, 180, 180},
        {180, 0, 180}, {0, 540, 180}, {-720, 45, 45}, {0, 181, -179},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(deltaAngle(c.current, c.target), c.expected) << c.current << "->" << c.target;
}

TEST(Functions, ApproximatelyScalesWithMagnitude) {
    // The gap of 0.5 is only 5e-7 of the value, while the 0.0001 below is 1e-4 of it.
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(approximately(1, 1.0001f));
    // Near zero a purely relative tolerance would shrink to nothing, so a small absolute one must
    // remain.
    EXPECT_TRUE(approximately(0, 1e-7f));
    EXPECT_FALSE(approximately(0, 1e-4f));
}

TEST(Functions, InterpolationClampsAndDegenerateRangeIsZero) {
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(lerp(2, 4, 3), 4);
    EXPECT_FLOAT_EQ(inverseLerp(2, 4, 2.5f), 0.25f);
    // A reversed range works too: (2.5 - 4) / (2 - 4) = 0.75.
    EXPECT_FLOAT_EQ(inverseLerp(4, 2, 2.5f), 0.75f);
    // Equal ends would otherwise divide zero by zero.
    EXPECT_FLOAT_EQ(inverseLerp(3, 3, 3), 0);
    EXPECT_FLOAT_EQ(moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(moveTowards(0, -10, 3), -3);
    EXPECT_FLOAT_EQ(moveTowards(9, 10, 3), 10);
    EXPECT_EQ(clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(clamp(-1.5f, -1.0f, 1.0f), -1);
    EXPECT_FLOAT_EQ(sign(0), 1);
    EXPECT_FLOAT_EQ(sign(-0.1f), -1);
}

}  // namespace
}  // namespace engine::math
