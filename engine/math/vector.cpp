// Vector2/Vector3 operations that are too long or too degenerate-prone to live inline in the header.
#include "engine/math/vector.hpp"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/math/functions.hpp"

namespace engine {

namespace {

// Double precision keeps the length from overflowing or underflowing for extreme but finite floats.
double length(double x, double y, double z) {
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

float Vector2::magnitude() const {
    return static_cast<float>(length(x, y, 0));
}

Vector2 Vector2::normalized() const {
    double len = length(x, y, 0);
    if (!(len > 0) || !std::isfinite(len)) return {};
    return {static_cast<float>(x / len), static_cast<float>(y / len)};
}

Vector3 Vector3::normalized() const {
    double len = length(x, y, z);
    if (!(len > 0) || !std::isfinite(len)) return zero();
    return {static_cast<float>(x / len), static_cast<float>(y / len), static_cast<float>(z / len)};
}

bool Vector3::isFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}

float Vector3::distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::lerp(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * math::clamp01(t);
}

Vector3 Vector3::project(Vector3 v, Vector3 onNormal) {
    float sqr = dot(onNormal, onNormal);
    if (!(sqr > 0) || !std::isfinite(sqr)) return zero();
    return onNormal * (dot(v, onNormal) / sqr);
}

Vector3 Vector3::projectOnPlane(Vector3 v, Vector3 planeNormal) {
    return v - project(v, planeNormal);
}

Vector3 Vector3::moveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 delta = target - current;
    float dist = delta.magnitude();
    if (dist <= maxDelta || dist == 0) return target;
    return current + delta * (maxDelta / dist);
}

float Vector3::angle(Vector3 from, Vector3 to) {
    // atan2 of |cross| and dot stays accurate for tiny and near-180 angles, where acos of a dot loses digits.
    glm::dvec3 a = from.glm(), b = to.glm();
    double la = glm::length(a), lb = glm::length(b);
    if (!(la > 0) || !(lb > 0) || !std::isfinite(la * lb)) return 0.0f;
    a /= la;
    b /= lb;
    return static_cast<float>(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * 180.0 /
                              std::numbers::pi);
}

}  // namespace engine
