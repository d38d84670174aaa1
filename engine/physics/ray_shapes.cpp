// Ray against box (slabs), sphere and capsule (cylinder and end spheres).
#include "engine/physics/detail/ray_shapes.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Finds where a ray first enters a box, a sphere or a capsule, computing in doubles and giving the
// distance and the outward normal. Boxes and capsules are solved in the pose's own frame: toLocal
// brings the ray in and toWorld turns the normal back. Spheres need only a shifted origin. A ray
// that starts inside a shape does not hit it, and the caller's hit is written only on success.
struct D3 {
    double x = 0, y = 0, z = 0;
    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    friend D3 operator+(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend D3 operator-(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend D3 operator*(D3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
};
double dot(D3 a, D3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
D3 d3(Vector3 v) {
    return {v.x, v.y, v.z};
}
D3 d3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The ray in the pose's frame: origin relative to the pose's origin, both rotated into its axes.
void toLocal(const btTransform& pose, const Ray& ray, D3& origin, D3& dir) {
    const btMatrix3x3& basis = pose.getBasis();
    D3 o = d3(ray.origin) - d3(pose.getOrigin());
    D3 d = d3(ray.direction);
    // Dotting with the basis columns applies the inverse rotation, which holds as long as the
    // basis carries no scale.
    D3 axes[3] = {d3(basis.getColumn(0)), d3(basis.getColumn(1)), d3(basis.getColumn(2))};
    origin = {dot(o, axes[0]), dot(o, axes[1]), dot(o, axes[2])};
    dir = {dot(d, axes[0]), dot(d, axes[1]), dot(d, axes[2])};
}

Vector3 toWorld(const btTransform& pose, D3 local) {
    btVector3 v = pose.getBasis() * btVector3(static_cast<btScalar>(local.x), static_cast<btScalar>(local.y),
                                              static_cast<btScalar>(local.z));
    return Vector3{v.x(), v.y(), v.z()}.normalized();
}

// Nearest t >= 0 where the ray meets the sphere, if the origin is outside it.
bool sphereLocal(D3 origin, D3 dir, double radius, double& t) {
    // Expects dir to have unit length, so the quadratic's leading factor is 1. From (-5, 0, 0)
    // along +x with radius 1, b is -5, c is 24 and h is 1, so t is 4.
    double b = dot(origin, dir);
    double c = dot(origin, origin) - radius * radius;
    if (c <= 0) return false;
    double h = b * b - c;
    // A negative h means the ray's line passes the sphere by; a positive b means the ray heads
    // away from it.
    if (h < 0 || b > 0) return false;
    t = -b - std::sqrt(h);
    return true;
}

}  // namespace

bool rayBox(const btTransform& pose, Vector3 halfExtents, const Ray& ray, double limit, ShapeRayHit& hit) {
    D3 o, d;
    toLocal(pose, ray, o, d);
    double enter = -1e300, exit = 1e300;
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        double h = halfExtents[i];
        if (std::fabs(d[i]) < 1e-15) {
            if (o[i] < -h || o[i] > h) return false;
            continue;
        }
        double t0 = (-h - o[i]) / d[i], t1 = (h - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        // The ray is inside the box only after it has entered on all three axes, so the latest
        // entry counts and its axis names the face.
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        exit = std::min(exit, t1);
    }
    // A negative enter means the ray starts inside the box or has it behind.
    if (enterAxis < 0 || enter > exit || enter < 0 || enter > limit) return false;
    // The normal opposes the ray on the entry axis, so a ray going along +x meets the face whose
    // normal is -x.
    D3 n;
    (enterAxis == 0 ? n.x : enterAxis == 1 ? n.y : n.z) = d[enterAxis] > 0 ? -1 : 1;
    hit.distance = enter;
    hit.normal = toWorld(pose, n);
    return true;
}

bool raySphere(Vector3 center, float radius, const Ray& ray, double limit, ShapeRayHit& hit) {
    D3 o = d3(ray.origin) - d3(center), d = d3(ray.direction);
    double t;
    if (!sphereLocal(o, d, radius, t) || t > limit) return false;
    hit.distance = t;
    D3 p = o + d * t;
    hit.normal =
        Vector3{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}.normalized();
    return true;
}

bool rayCapsule(const btTransform& pose, int axis, float halfStraight, float radius, const Ray& ray,
                double limit, ShapeRayHit& hit) {
    D3 o, d;
    toLocal(pose, ray, o, d);
    D3 a;
    (axis == 0 ? a.x : axis == 1 ? a.y : a.z) = 1;
    double r = radius, half = halfStraight;
    // Inside: nearer than the radius to the segment between the cap centres.
    double along = std::clamp(dot(o, a), -half, half);
    D3 fromAxis = o - a * along;
    if (dot(fromAxis, fromAxis) <= r * r) return false;

    double best = 1e300;
    D3 normal;
    // The side: the cylinder around the axis, between the caps.
    double da = dot(d, a), oa = dot(o, a);
    // With the parts along the axis removed, the side becomes a circle of radius r.
    D3 dp = d - a * da, op = o - a * oa;
    double qa = dot(dp, dp), qb = dot(op, dp), qc = dot(op, op) - r * r;
    // A ray parallel to the axis has qa near zero and can enter only through a cap.
    if (qa > 1e-18) {
        double h = qb * qb - qa * qc;
        if (h >= 0) {
            double t = (-qb - std::sqrt(h)) / qa;
            double y = oa + t * da;
            // With half 1 and radius 0.5, a ray 0.4 up the axis and 3 away, aimed straight at it,
            // gives t = 2.5 and y = 0.4, a side hit. Beyond the ends the caps decide.
            if (t >= 0 && y >= -half && y <= half) {
                best = t;
                normal = (o + d * t) - a * y;
            }
        }
    }
    // Where a cap sphere lies inside the capsule's body, the ray has already entered by the side
    // or the other cap, so the smaller t wins.
    for (double end : {-half, half}) {
        double t;
        D3 c = a * end;
        if (sphereLocal(o - c, d, r, t) && t < best) {
            best = t;
            normal = (o + d * t) - c;
        }
    }
    // With nothing met, best is still 1e300, which is beyond any finite float limit.
    if (best > limit) return false;
    hit.distance = best;
    hit.normal = toWorld(pose, normal);
    return true;
}

}  // namespace engine
