// Geometry seen from above (x, z), as the agents and their avoidance use it.
#pragma once

#include <cmath>

#include "engine/math/functions.hpp"
#include "engine/math/vector.hpp"

namespace engine {

inline float dotXZ(Vector3 a, Vector3 b) {
    return a.x * b.x + a.z * b.z;
}

inline float lengthXZ(Vector3 v) {
    return std::sqrt(dotXZ(v, v));
}

inline Vector3 flat(Vector3 v) {
    return {v.x, 0, v.z};
}

// The heading of a direction, in degrees about y: 0 along +z, 90 along +x.
inline float headingOf(Vector3 direction) {
    return std::atan2(direction.x, direction.z) * math::kRad2Deg;
}

// The unit direction of a heading.
inline Vector3 facing(float yaw) {
    float r = yaw * math::kDeg2Rad;
    return {std::sin(r), 0, std::cos(r)};
}

}  // namespace engine
