// The funnel algorithm: an apex and two sides that narrow portal by portal; when one side would cross the
// other, that side's end is a corner and becomes the new apex.
#include "engine/nav/detail/nav_funnel.hpp"

#include <cstring>

namespace engine {
namespace {

// Positive when c lies to the right of the ray a -> b seen from above.
float turn(Vector3 a, Vector3 b, Vector3 c) {
    return (c.x - a.x) * (b.z - a.z) - (b.x - a.x) * (c.z - a.z);
}

bool sameXZ(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz < 1e-8f;
}

// A portal end can become the apex more than once when consecutive portals share it.
void addCorner(std::vector<Vector3>& corners, Vector3 corner) {
    if (!sameXZ(corners.back(), corner)) corners.push_back(corner);
}

bool sameBits(Vector3 a, Vector3 b) {
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}

}  // namespace

bool pullString(Vector3 start, Vector3 end, std::span<const NavPortal> near, std::span<const NavPortal> far,
                std::vector<Vector3>& corners, std::size_t maxCorners, NavFunnelMemo* memo) {
    // The start and the end are portals of no width around the inner ones. Agents pull their way every
    // frame and mostly stop after a few corners, so the rest of a long corridor is never touched.
    const std::size_t inner = near.size() + far.size();
    const std::size_t portalCount = inner + 2;
    // From 1 on (the loop never comes back to the start), and by reference: a portal copied out on every turn
    // of the loop costs more than the tests on it.
    const NavPortal endGate{end, end};
    auto portal = [&](std::size_t i) -> const NavPortal& {
        if (i <= near.size()) return near[i - 1];
        return i <= inner ? far[i - 1 - near.size()] : endGate;
    };

    const std::size_t first = corners.size();
    corners.push_back(start);
    Vector3 apex = start, left = start, right = start;
    std::size_t apexIndex = 0, leftIndex = 0, rightIndex = 0;
    auto full = [&] { return corners.size() - first >= maxCorners; };
    // Only a first corner that was kept, at a portal's end, starts a rest that the start has no part in.
    if (memo && maxCorners - 2 > NavFunnelMemo::kCorners) memo = nullptr;
    bool firstApex = true;
    std::size_t memoFrom = 0, memoPortal = 0;
    bool reachedEnd = false, remembered = false;
    // After each new apex: true when the rest of the way is the remembered one.
    auto newApex = [&] {
        if (!memo || !firstApex) return false;
        firstApex = false;
        if (apexIndex == 0 || corners.size() != first + 2) return false;
        memoFrom = corners.size();
        memoPortal = memo->firstPortal + apexIndex - 1;
        if (!memo->kept || memo->apexPortal != memoPortal || memo->maxCorners != maxCorners ||
            !sameBits(memo->apex, apex))
            return false;
        corners.insert(corners.end(), memo->after, memo->after + memo->count);
        reachedEnd = memo->reachedEnd;
        return remembered = true;
    };
    for (std::size_t i = 1; i < portalCount && !full(); ++i) {
        const NavPortal& next = portal(i);
        const Vector3& nextLeft = next.left;
        const Vector3& nextRight = next.right;
        if (turn(apex, right, nextRight) <= 0) {
            if (sameXZ(apex, right) || turn(apex, left, nextRight) > 0) {
                right = nextRight;
                rightIndex = i;
            } else {
                addCorner(corners, left);
                apex = right = left;
                apexIndex = rightIndex = leftIndex;
                if (newApex()) break;
                i = apexIndex;
                continue;
            }
        }
        if (turn(apex, left, nextLeft) >= 0) {
            if (sameXZ(apex, left) || turn(apex, right, nextLeft) < 0) {
                left = nextLeft;
                leftIndex = i;
            } else {
                addCorner(corners, right);
                apex = left = right;
                apexIndex = leftIndex = rightIndex;
                if (newApex()) break;
                i = apexIndex;
                continue;
            }
        }
    }
    if (!remembered) {
        reachedEnd = !full();
        if (reachedEnd && (!sameXZ(corners.back(), end) || corners.size() == first + 1))
            corners.push_back(end);
        if (memoFrom > 0) {
            memo->kept = true;
            memo->count = static_cast<std::uint32_t>(corners.size() - memoFrom);
            memo->apexPortal = memoPortal;
            memo->maxCorners = maxCorners;
            memo->apex = corners[memoFrom - 1];
            std::copy(corners.begin() + static_cast<std::ptrdiff_t>(memoFrom), corners.end(), memo->after);
            memo->reachedEnd = reachedEnd;
        }
    }

    // A way that passes exactly through a portal's end picks it up as an apex without turning there.
    std::size_t kept = first + 1;
    for (std::size_t i = first + 1; i + 1 < corners.size(); ++i) {
        Vector3 in = corners[i] - corners[kept - 1], out = corners[i + 1] - corners[i];
        float bend = Vector3::cross(in, out).magnitude();
        if (bend > 1e-4f * in.magnitude() * out.magnitude() || Vector3::dot(in, out) <= 0)
            corners[kept++] = corners[i];
    }
    corners[kept++] = corners.back();
    corners.resize(kept);
    return reachedEnd;
}

}  // namespace engine
