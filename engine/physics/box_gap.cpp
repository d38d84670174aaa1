// The separating-axis measure of two boxes, for triggers that need only to know whether they overlap.
#include "engine/physics/detail/box_gap.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float boxGap(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
    const btVector3 ea = a.getHalfExtentsWithMargin(), eb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& ba = poseA.getBasis();
    const btMatrix3x3& bb = poseB.getBasis();
    // B's axes and the offset between the centres, in A's frame.
    const btMatrix3x3 r = ba.transposeTimes(bb);
    const btVector3 t = ba.transpose() * (poseB.getOrigin() - poseA.getOrigin());
    btScalar abs[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) abs[i][j] = std::fabs(r[i][j]);
    float gap = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        float reach = ea[i] + eb[0] * abs[i][0] + eb[1] * abs[i][1] + eb[2] * abs[i][2];
        gap = std::max(gap, std::fabs(t[i]) - reach);
    }
    for (int j = 0; j < 3; ++j) {
        float reach = eb[j] + ea[0] * abs[0][j] + ea[1] * abs[1][j] + ea[2] * abs[2][j];
        float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        gap = std::max(gap, std::fabs(along) - reach);
    }
    // Edge against edge: the axis is A's edge i crossed with B's edge j; parallel edges add nothing that the
    // face axes have not tested.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float length = std::sqrt(std::max(0.0f, 1 - r[i][j] * r[i][j]));
            if (length < 1e-5f) continue;
            float reach =
                ea[i1] * abs[i2][j] + ea[i2] * abs[i1][j] + eb[j1] * abs[i][j2] + eb[j2] * abs[i][j1];
            float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            gap = std::max(gap, (std::fabs(along) - reach) / length);
        }
    }
    return gap;
}

}  // namespace engine
