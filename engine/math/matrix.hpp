// Matrix4x4: column-major 4x4 float matrix over glm::mat4, for TRS transforms and projections.
#pragma once

#include <cassert>

#include <glm/mat4x4.hpp>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"

namespace engine {

struct Matrix4x4 {
    glm::mat4 m{1.0f};

    Matrix4x4() = default;
    explicit Matrix4x4(const glm::mat4& value) : m(value) {}

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 translate(Vector3 t);
    static Matrix4x4 rotate(Quaternion r);
    static Matrix4x4 scale(Vector3 s);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 trs(Vector3 t, Quaternion r, Vector3 s);

    float get(int row, int column) const {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        return m[column][row];
    }
    void set(int row, int column, float value) {
        assert(row >= 0 && row < 4 && column >= 0 && column < 4);
        m[column][row] = value;
    }

    // General inverse; a singular matrix (determinant 0, e.g. a zero scale) gives the all-zero matrix so
    // callers can test it with isFinite()/determinant() instead of receiving infinities.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    bool isFinite() const;

    Vector3 multiplyPoint(Vector3 p) const;     // full projective transform (divides by w)
    Vector3 multiplyPoint3x4(Vector3 p) const;  // affine: rotation/scale and translation
    Vector3 multiplyVector(Vector3 v) const;    // rotation/scale only
    Vector3 getPosition() const { return {m[3][0], m[3][1], m[3][2]}; }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) { return Matrix4x4(a.m * b.m); }
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.m == b.m; }
};

}  // namespace engine
