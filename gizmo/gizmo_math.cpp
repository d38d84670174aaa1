// Numeric helpers of the gizmo.
#include "gizmo/gizmo_math.hpp"

#include <algorithm>
#include <cmath>

namespace gizmo {

// Each helper answers degenerate input with a fixed result, a zero vector, false or angle 0, so
// callers need no NaN checks.
engine::Vector3 unit(engine::Vector3 v) {
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(length > 0.00001f) || !std::isfinite(length)) return {0, 0, 0};
    return v / length;
}

bool tryInverse(const engine::Matrix4x4& m, engine::Matrix4x4& out) {
    float det = m.determinant();
    if (det == 0 || !std::isfinite(det)) return false;
    engine::Matrix4x4 inverse = m.inverse();
    // A tiny nonzero determinant can still overflow the inverse, hence this second test.
    if (!inverse.isFinite()) return false;
    out = inverse;
    return true;
}

float clampedAcos(float cosine) {
    if (std::isnan(cosine)) return 0;
    return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}

}  // namespace gizmo
