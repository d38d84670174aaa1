// Ray and Plane construction and ray-plane intersection.
#include "engine/math/geometry.hpp"

#include <cmath>

namespace engine {

namespace {

// Below this |cos| between ray and normal the hit distance is meaningless, so the ray counts as parallel.
constexpr float kParallelEpsilon = 1e-6f;

// Both types promise a unit vector; a zero input keeps the default direction instead of becoming zero.
Vector3 unitOr(Vector3 v, Vector3 fallback) {
    Vector3 n = v.normalized();
    return n == Vector3::zero() ? fallback : n;
}

}  // namespace

Ray::Ray(Vector3 origin_, Vector3 direction_)
    : origin(origin_), direction(unitOr(direction_, Vector3::forward())) {}

Plane::Plane(Vector3 normal_, Vector3 point)
    : normal(unitOr(normal_, Vector3::up())), distance(-Vector3::dot(normal, point)) {}

// `distance_` is already the origin's signed distance, so it is kept as given rather than rescaled.
Plane::Plane(Vector3 normal_, float distance_)
    : normal(unitOr(normal_, Vector3::up())), distance(distance_) {}

float Plane::rayDistance(const Ray& ray) const {
    float denom = Vector3::dot(ray.direction, normal);
    if (std::fabs(denom) < kParallelEpsilon) return 0.0f;
    return -getDistanceToPoint(ray.origin) / denom;
}

bool Plane::raycast(const Ray& ray, float& enter) const {
    enter = rayDistance(ray);
    return enter > 0;
}

}  // namespace engine
