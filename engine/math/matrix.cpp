// Matrix4x4 construction and transforms; inversion and determinants run in double so exactly singular
// matrices are recognised as singular.
#include "engine/math/matrix.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

Matrix4x4 Matrix4x4::translate(Vector3 t) {
    return Matrix4x4(glm::translate(glm::mat4(1.0f), t.glm()));
}

// A non-unit quaternion would add scale and shear to the matrix.
Matrix4x4 Matrix4x4::rotate(Quaternion r) {
    return Matrix4x4(glm::mat4_cast(r.normalized().glm()));
}

Matrix4x4 Matrix4x4::scale(Vector3 s) {
    return Matrix4x4(glm::scale(glm::mat4(1.0f), s.glm()));
}

Matrix4x4 Matrix4x4::trs(Vector3 t, Quaternion r, Vector3 s) {
    return translate(t) * rotate(r) * scale(s);
}

Matrix4x4 Matrix4x4::inverse() const {
    glm::dmat4 d(m);
    double det = glm::determinant(d);
    if (det == 0 || !std::isfinite(det)) return Matrix4x4(glm::mat4(0.0f));
    Matrix4x4 result(glm::mat4(glm::inverse(d)));
    // A nearly singular matrix can still overflow float.
    return result.isFinite() ? result : Matrix4x4(glm::mat4(0.0f));
}

Matrix4x4 Matrix4x4::transpose() const {
    return Matrix4x4(glm::transpose(m));
}

float Matrix4x4::determinant() const {
    return static_cast<float>(glm::determinant(glm::dmat4(m)));
}

bool Matrix4x4::isFinite() const {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
    glm::vec4 v = m * glm::vec4(p.glm(), 1.0f);
    // A point on the projection's w = 0 plane has no finite image; the undivided xyz is the least surprise.
    if (v.w == 0) return Vector3(glm::vec3(v));
    return Vector3(glm::vec3(v) / v.w);
}

Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const {
    // Column by column: immediate-mode drawing runs this for every vertex.
    return Vector3(glm::vec3(m[0]) * p.x + glm::vec3(m[1]) * p.y + glm::vec3(m[2]) * p.z + glm::vec3(m[3]));
}

Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
    return Vector3(glm::mat3(m) * v.glm());
}

}  // namespace engine
