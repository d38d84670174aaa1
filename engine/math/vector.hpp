// Vector2 and Vector3: plain float value types in the world frame right (1,0,0), up (0,1,0), forward (0,0,1).
#pragma once

#include <cassert>
#include <cmath>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Supplies the 2D and 3D points, offsets and directions that the other math types are built on,
// passed by value. Arithmetic is componentwise and inline, while normalising and the longer
// operations live in vector.cpp, where zero lengths are handled. The glm types appear only at the
// edges: explicit constructors bring a value in and glm() hands one out, so no glm vector turns
// into an engine one unnoticed.
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    explicit Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}
    glm::vec2 glm() const { return {x, y}; }

    float magnitude() const;
    Vector2 normalized() const;  // zero stays zero

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    // There is no zero check here, so the divisor must be known to be nonzero; normalized() does
    // its own test.
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    glm::vec3 glm() const { return {x, y, z}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    // In double precision, so extreme but finite coordinates neither overflow nor underflow; inline, as
    // every navigation agent's way is straightened with it every frame.
    float magnitude() const {
        // Widening has to come before squaring: 1e20f squared is 1e40, beyond the float range but
        // ordinary for a double.
        const double dx = x, dy = y, dz = z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    // Skips the root, which suits comparisons against a squared limit. It stays in float, so
    // components above roughly 1.8e19 overflow to infinity, unlike in magnitude().
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit vector in the same direction; a zero (or non-finite) vector gives zero rather than NaN.
    Vector3 normalized() const;
    bool isFinite() const;

    // Returns a reference, so v[1] = 2 writes y. With asserts compiled out, any index other than 0
    // or 1 reaches z.
    float& operator[](int i) {
        assert(i >= 0 && i < 3 && "a Vector3 has the coordinates 0, 1 and 2");
        return i == 0 ? x : (i == 1 ? y : z);
    }
    float operator[](int i) const {
        assert(i >= 0 && i < 3 && "a Vector3 has the coordinates 0, 1 and 2");
        return i == 0 ? x : (i == 1 ? y : z);
    }

    static float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping the operands flips the sign: cross(up(), forward()) is right(),
    // the order Quaternion::lookRotation uses to build its basis.
    static Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y};
    }
    static float distance(Vector3 a, Vector3 b);
    static Vector3 lerp(Vector3 a, Vector3 b, float t);  // t clamped to 0..1
    static Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) is
    // scaled by 6 / 4 and gives (3, 0, 0). A zero onNormal gives zero.
    static Vector3 project(Vector3 v, Vector3 onNormal);
    // Subtracts project() from v, so a zero planeNormal returns v unchanged.
    static Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal);
    // Returns target itself once it is within maxDelta, so repeated steps arrive exactly and never
    // overshoot. From zero towards (10, 0, 0) with maxDelta 4 the result is (4, 0, 0).
    static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta);
    // Unsigned angle in degrees between two directions, 0..180; 0 when either is zero.
    static float angle(Vector3 from, Vector3 to);

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Exact comparison without tolerance. Callers test normalized() == zero() to detect a
    // direction that could not be normalised, which works because that failure returns exact
    // zeros.
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
    Vector3& operator+=(Vector3 b) { return *this = *this + b; }
    Vector3& operator-=(Vector3 b) { return *this = *this - b; }
    Vector3& operator*=(float s) { return *this = *this * s; }
};

}  // namespace engine
