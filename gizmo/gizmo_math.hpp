// Small numeric helpers the gizmo shares: the unit vector with the handles' own zero threshold, a safe
// inverse and a safe arc cosine, which keep NaN and infinity out of targets and hit points.
#pragma once

#include "engine/math/math.hpp"

namespace gizmo {

// v divided by its length, or zero when the length is 0.00001 or less.
engine::Vector3 unit(engine::Vector3 v);

// The inverse of a gizmo-space matrix; false (out untouched) when the matrix cannot be inverted, e.g. a
// zero component in its scale, so callers keep their previous values.
bool tryInverse(const engine::Matrix4x4& m, engine::Matrix4x4& out);

// Arc cosine that tolerates rounding just outside [-1, 1] instead of answering NaN.
float clampedAcos(float cosine);

}  // namespace gizmo
