// TRS composition, inversion (including singular matrices) and the three point/vector transforms.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/matrix.hpp"
#include "tests/math/expect.hpp"

namespace engine {
namespace {

using test::near;

// Matrices are compared element by element within a tolerance, and a NaN element fails because the
// comparison is negated. Two samples carry most of the checks: a translate-rotate-scale matrix
// held by the fixture, and a projective one whose bottom row is not the usual 0, 0, 0, 1. They are
// sent through the point and vector transforms and multiplied by their inverses, and singular
// matrices are tried separately.
testing::AssertionResult nearMatrix(const Matrix4x4& actual, const Matrix4x4& expected,
                                    float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(actual.get(r, c) - expected.get(r, c)) <= tolerance))
                return testing::AssertionFailure() << "element (" << r << ", " << c << ") is "
                                                   << actual.get(r, c) << ", expected " << expected.get(r, c);
    return testing::AssertionSuccess();
}

// Perspective-style matrix: w takes z, so points divide by their depth.
Matrix4x4 projective() {
    // Sends (x, y, z) to (2x, 3y, 1) with w = z.
    Matrix4x4 p;
    p.set(0, 0, 2);
    p.set(1, 1, 3);
    p.set(2, 2, 0);
    p.set(2, 3, 1);
    p.set(3, 2, 1);
    p.set(3, 3, 0);
    return p;
}

class MatrixTrs : public testing::Test {
protected:
    // The parts must stay above m, which is built from them in declaration order.
    const Vector3 t{4, -2, 7};
    const Quaternion r = Quaternion::euler(20, -35, 60);
    // Uneven, and negative on one axis, so a lost sign or a scale applied after the rotation shows
    // up.
    const Vector3 s{2, 0.5f, -3};
    const Matrix4x4 m = Matrix4x4::trs(t, r, s);
};

TEST_F(MatrixTrs, ScalesThenRotatesThenTranslates) {
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 2, 3}, Vector3{-5, 0.25f, 8}}) {
        Vector3 manual = t + r * Vector3::scale(s, p);
        EXPECT_TRUE(near(m.multiplyPoint3x4(p), manual, 1e-4f)) << p;
        EXPECT_TRUE(near(m.multiplyPoint(p), manual, 1e-4f)) << p;
        // A vector is a direction, so t is left out.
        EXPECT_TRUE(near(m.multiplyVector(p), r * Vector3::scale(s, p), 1e-4f)) << p;
    }
    EXPECT_TRUE(nearMatrix(m, Matrix4x4::translate(t) * Matrix4x4::rotate(r) * Matrix4x4::scale(s)));
    EXPECT_TRUE(near(m.getPosition(), t));
    // A rotation has determinant 1 and a translation adds nothing, which leaves 2 * 0.5 * -3 = -3.
    EXPECT_NEAR(m.determinant(), s.x * s.y * s.z, 1e-4f);
}

TEST_F(MatrixTrs, InverseTimesMatrixIsIdentity) {
    EXPECT_TRUE(nearMatrix(m.inverse() * m, Matrix4x4::identity()));
    EXPECT_TRUE(nearMatrix(m * m.inverse(), Matrix4x4::identity()));
    // An inverse that assumed an affine matrix would pass the two checks above but fail here.
    EXPECT_TRUE(nearMatrix(projective().inverse() * projective(), Matrix4x4::identity()));
    Vector3 p{1, -2, 3};
    EXPECT_TRUE(near(m.inverse().multiplyPoint3x4(m.multiplyPoint3x4(p)), p, 1e-4f));
}

TEST(Matrix, SingularInverseIsAllZero) {
    Matrix4x4 repeatedRow;
    for (int c = 0; c < 4; ++c) {
        // Row 1 is twice row 0, (1, 2, 3, 4) against (2, 4, 6, 8), so the matrix is singular
        // although neither row is zero.
        repeatedRow.set(0, c, float(c + 1));
        repeatedRow.set(1, c, float(2 * (c + 1)));
    }
    for (const Matrix4x4& singular :
         {Matrix4x4::scale({0, 1, 1}), Matrix4x4::trs({1, 2, 3}, Quaternion::euler(10, 20, 30), {1, 0, 1}),
          Matrix4x4(glm::mat4(0.0f)), repeatedRow}) {
        // Compared exactly: rounding left over from the rotated case must not pass for a tiny
        // determinant, whose inverse would be huge.
        EXPECT_EQ(singular.determinant(), 0);
        EXPECT_EQ(singular.inverse(), Matrix4x4(glm::mat4(0.0f)));
    }
}

TEST(Matrix, GetAndSetAreRowThenColumn) {
    Matrix4x4 m = Matrix4x4::translate({5, 6, 7});
    // Translation sits in the last column; with the indexes swapped, the 5 would turn up at (3,
    // 0).
    EXPECT_EQ(m.get(0, 3), 5);
    EXPECT_EQ(m.get(2, 3), 7);
    EXPECT_EQ(m.get(3, 0), 0);
    m.set(1, 2, 9);
    EXPECT_EQ(m.transpose().get(2, 1), 9);
    // Element (1, 2) adds 9 times z to y, and the translation by (5, 6, 7) plays no part.
    EXPECT_EQ(m.multiplyVector({0, 0, 1}), (Vector3{0, 9, 1}));
}

TEST(Matrix, PointTransformsDifferInTranslationAndDivide) {
    Matrix4x4 p = projective();
    p.set(0, 3, 4);  // a translation the affine and vector forms treat differently
    // x = 2 * 1 + 4 = 6, y = 3, z = 1 and w = 2, so the divide gives (3, 1.5, 0.5).
    EXPECT_TRUE(near(p.multiplyPoint({1, 1, 2}), {3, 1.5f, 0.5f}));
    // The affine form ignores the bottom row, so no divide.
    EXPECT_TRUE(near(p.multiplyPoint3x4({1, 1, 2}), {6, 3, 1}));
    // The last column is skipped, which drops both the 4 in x and the 1 that made up z.
    EXPECT_TRUE(near(p.multiplyVector({1, 1, 2}), {2, 3, 0}));
    // w = 0 has no finite image; the undivided xyz comes back.
    EXPECT_TRUE(near(p.multiplyPoint({1, 1, 0}), {6, 3, 1}));
}

TEST(Matrix, IsFiniteSpotsInfinity) {
    Matrix4x4 m;
    EXPECT_TRUE(m.isFinite());
    m.set(2, 1, std::numeric_limits<float>::infinity());
    EXPECT_FALSE(m.isFinite());
}

}  // namespace
}  // namespace engine
