// Exact ray tests against boxes, spheres and capsules, in double precision in the shape's own frame. Bullet's
// convex ray casts miss thin boxes seen edge-on and drift by a fraction of a millimetre on large ones.
#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/math/math.hpp"

namespace engine {

struct ShapeRayHit {
    double distance = 0;
    Vector3 normal;  // world space, facing the ray
};

// A ray that starts inside a shape does not hit it. `limit` is the longest distance of interest.
bool rayBox(const btTransform& pose, Vector3 halfExtents, const Ray& ray, double limit, ShapeRayHit& hit);
bool raySphere(Vector3 center, float radius, const Ray& ray, double limit, ShapeRayHit& hit);
bool rayCapsule(const btTransform& pose, int axis, float halfStraight, float radius, const Ray& ray,
                double limit, ShapeRayHit& hit);

}  // namespace engine
