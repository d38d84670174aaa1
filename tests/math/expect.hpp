// Printers and tolerant comparisons for the math value types, shared by every test folder that checks them;
// rotations compare as rotations, so q and -q are equal.
#pragma once

#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/math/math.hpp"

namespace engine {

inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine

namespace engine::test {

inline ::testing::AssertionResult near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    if (Vector3::distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Compares where the two rotations send the world axes, which is independent of the quaternion sign and of
// Quaternion::angle, itself under test.
inline ::testing::AssertionResult sameRotation(Quaternion actual, Quaternion expected,
                                               float tolerance = 1e-5f) {
    for (Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        if (!actual.isFinite() || Vector3::distance(actual * axis, expected * axis) > tolerance)
            return ::testing::AssertionFailure() << actual << " is not the rotation " << expected;
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult unitAndFinite(Quaternion q) {
    float n = std::sqrt(Quaternion::dot(q, q));
    if (q.isFinite() && std::fabs(n - 1) < 1e-5f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << q << " is not a finite unit quaternion";
}

}  // namespace engine::test
