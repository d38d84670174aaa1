// Quaternion construction, conversion to and from Euler angles, and interpolation; the degenerate inputs
// (zero vectors, parallel or opposite directions, unnormalised quaternions) all end in a finite rotation.
#include "engine/math/quaternion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace engine {

namespace {

constexpr double kDeg2Rad = std::numbers::pi / 180.0;
constexpr double kRad2Deg = 180.0 / std::numbers::pi;

// Euler angles are assembled and taken apart in double so near gimbal lock the float inputs are the only
// source of error.
glm::dquat toDouble(Quaternion q) {
    return glm::dquat(q.w, q.x, q.y, q.z);
}

Quaternion toFloat(const glm::dquat& q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

glm::dquat axisRotation(double radians, glm::dvec3 axis) {
    double s = std::sin(radians / 2);
    return glm::dquat(std::cos(radians / 2), axis.x * s, axis.y * s, axis.z * s);
}

glm::dquat eulerRadians(double x, double y, double z) {
    return axisRotation(y, {0, 1, 0}) * axisRotation(x, {1, 0, 0}) * axisRotation(z, {0, 0, 1});
}

// Maps radians to degrees in [0, 360); the float cast of something just below 360 can round up to 360.
float wrapDegrees(double radians) {
    double d = std::fmod(radians * kRad2Deg, 360.0);
    if (d < 0) d += 360.0;
    float f = static_cast<float>(d) + 0.0f;  // + 0 turns -0 into 0
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quaternion Quaternion::euler(Vector3 degrees) {
    // Reduce first so huge angles keep their precision through sin/cos.
    auto rad = [](float deg) { return std::fmod(static_cast<double>(deg), 360.0) * kDeg2Rad; };
    return toFloat(eulerRadians(rad(degrees.x), rad(degrees.y), rad(degrees.z)));
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    return toFloat(
        axisRotation(std::fmod(static_cast<double>(degrees), 360.0) * kDeg2Rad, glm::dvec3(n.glm())));
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    Vector3 right = Vector3::cross(up.normalized(), f);
    float rightLength = right.magnitude();
    // With no usable up there is no preferred roll, so take the shortest turn from the forward axis; for a
    // world-up `up` that matches the limit of looking almost straight up or down.
    if (rightLength < 1e-6f) return fromToRotation(Vector3::forward(), f);
    right = right / rightLength;
    Vector3 u = Vector3::cross(f, right);
    glm::mat3 basis(right.glm(), u.glm(), f.glm());
    return Quaternion(glm::quat_cast(basis)).normalized();
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    // Normalised in double: float-normalised opposites have a dot a few ulps off -1, which would slip past
    // the opposite test below and collapse to the identity.
    glm::dvec3 a = from.glm(), b = to.glm();
    double la = glm::length(a), lb = glm::length(b);
    if (!(la > 0) || !(lb > 0) || !std::isfinite(la * lb)) return identity();
    a /= la;
    b /= lb;
    double d = glm::dot(a, b);
    if (d < -1.0 + 1e-12) {
        // Opposite directions: any axis perpendicular to `from` works; crossing with right makes
        // forward<->back turn about up, which is the natural choice for a vehicle.
        glm::dvec3 axis = glm::cross(a, glm::dvec3(1, 0, 0));
        if (glm::length(axis) < 1e-6) axis = glm::cross(a, glm::dvec3(0, 1, 0));
        axis = glm::normalize(axis);
        return toFloat(glm::dquat(0, axis.x, axis.y, axis.z));
    }
    // Half-way quaternion: (cross, 1 + dot) normalised is the rotation by the angle between a and b.
    glm::dvec3 c = glm::cross(a, b);
    return toFloat(glm::normalize(glm::dquat(1.0 + d, c.x, c.y, c.z)));
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    glm::dquat qa = toDouble(a.normalized()), qb = toDouble(b.normalized());
    double cosTheta = glm::dot(qa, qb);
    // q and -q are the same rotation; flipping one keeps the path the short way round.
    if (cosTheta < 0) {
        qb = -qb;
        cosTheta = -cosTheta;
    }
    // Nearly equal rotations would divide by sin(theta) ~ 0; a normalised lerp is indistinguishable there.
    if (cosTheta > 1.0 - 1e-9) return toFloat(glm::normalize(qa * (1.0 - t) + qb * static_cast<double>(t)));
    double theta = std::acos(std::min(cosTheta, 1.0));
    double sinTheta = std::sin(theta);
    glm::dquat r = qa * (std::sin((1.0 - t) * theta) / sinTheta) + qb * (std::sin(t * theta) / sinTheta);
    return toFloat(glm::normalize(r));
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    // The relative rotation's half-angle via atan2 is accurate for tiny angles, unlike acos(dot).
    glm::dquat r = glm::inverse(toDouble(a.normalized())) * toDouble(b.normalized());
    double s = glm::length(glm::dvec3(r.x, r.y, r.z));
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(r.w)) * kRad2Deg);
}

Vector3 Quaternion::eulerAngles() const {
    glm::dquat q = toDouble(normalized());
    // The forward image of Ry*Rx*Rz is (sin y cos x, -sin x, cos y cos x), which fixes x and usually y.
    glm::dvec3 f = q * glm::dvec3(0, 0, 1);
    double horizontal = std::sqrt(f.x * f.x + f.z * f.z);
    double ax = std::atan2(-f.y, horizontal);
    double ay;
    if (horizontal > 1e-6) {
        ay = std::atan2(f.x, f.z);
    } else {
        // Gimbal lock: y and z turn about the same axis, so choose z = 0 and read y off the right image,
        // which is (cos y, 0, -sin y) then.
        glm::dvec3 r = q * glm::dvec3(1, 0, 0);
        ay = std::atan2(-r.z, r.x);
    }
    // z is whatever is left after undoing y and x, so the three angles always rebuild this rotation even
    // where y is poorly conditioned close to the lock.
    glm::dquat rest = glm::inverse(axisRotation(ay, {0, 1, 0}) * axisRotation(ax, {1, 0, 0})) * q;
    double az = 2.0 * std::atan2(rest.z, rest.w);
    return {wrapDegrees(ax), wrapDegrees(ay), wrapDegrees(az)};
}

Quaternion Quaternion::inverse() const {
    float n = dot(*this, *this);
    if (!(n > 0) || !std::isfinite(n)) return identity();
    return {-x / n, -y / n, -z / n, w / n};
}

Quaternion Quaternion::normalized() const {
    double n = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y +
                         static_cast<double>(z) * z + static_cast<double>(w) * w);
    if (!(n > 0) || !std::isfinite(n)) return identity();
    return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
            static_cast<float>(w / n)};
}

bool Quaternion::isFinite() const {
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w);
}

Quaternion operator*(Quaternion a, Quaternion b) {
    return Quaternion(a.glm() * b.glm());
}

Vector3 operator*(Quaternion q, Vector3 v) {
    return Vector3(q.glm() * v.glm());
}

}  // namespace engine
