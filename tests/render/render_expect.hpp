// Tolerant comparisons and printers shared by the render tests.
#pragma once

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/math/math.hpp"

namespace engine {

// Sits in namespace engine so that argument-dependent lookup finds it when gtest prints a Vector3
// from a failed comparison.
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine

namespace engine::test {

// The tolerance is inclusive and bounds the distance between the two points, not each component; a
// NaN distance fails the comparison and so reports failure.
inline ::testing::AssertionResult near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    if (Vector3::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

}  // namespace engine::test
