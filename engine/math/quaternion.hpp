// Quaternion: a unit rotation. Euler angles are in degrees and mean: turn z about the forward axis, then x
// about the right axis, then y about the up axis, each about the fixed world axes (so q = Ry * Rx * Rz).
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/math/vector.hpp"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    explicit Quaternion(const glm::quat& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
    glm::quat glm() const { return glm::quat(w, x, y, z); }

    static constexpr Quaternion identity() { return {}; }
    static Quaternion euler(Vector3 degrees);
    static Quaternion euler(float xDeg, float yDeg, float zDeg) { return euler(Vector3{xDeg, yDeg, zDeg}); }
    static Quaternion angleAxis(float degrees, Vector3 axis);
    // Rotation whose forward axis points along `forward` and whose up axis is as close to `up` as possible;
    // identity for a zero forward.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion fromToRotation(Vector3 from, Vector3 to);
    static Quaternion slerp(Quaternion a, Quaternion b, float t);  // t clamped to 0..1
    static float dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees between two rotations, 0..180.
    static float angle(Quaternion a, Quaternion b);

    // Euler angles (degrees) that give this rotation under the convention above, each in [0, 360).
    Vector3 eulerAngles() const;
    Quaternion inverse() const;
    Quaternion normalized() const;
    bool isFinite() const;

    friend Quaternion operator*(Quaternion a, Quaternion b);  // b first, then a
    friend Vector3 operator*(Quaternion q, Vector3 v);        // rotates v
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

}  // namespace engine
