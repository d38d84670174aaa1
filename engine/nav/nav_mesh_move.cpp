// Moving over the surface: from a polygon toward a point, through the neighbours on the way, stopping at the
// mesh's edges.
#include <algorithm>
#include <cmath>

#include "engine/nav/nav_mesh.hpp"

namespace engine {
namespace {

float distanceXZ2(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// The point of segment a-b nearest p, seen from above.
Vector3 closestOnSegmentXZ(Vector3 p, Vector3 a, Vector3 b) {
    float ex = b.x - a.x, ez = b.z - a.z;
    float length2 = ex * ex + ez * ez;
    float t = length2 > 0 ? std::clamp(((p.x - a.x) * ex + (p.z - a.z) * ez) / length2, 0.0f, 1.0f) : 0.0f;
    return a + (b - a) * t;
}

}  // namespace

Vector3 NavMesh::closestOnPolygonXZ(int polygon, Vector3 p) const {
    if (containsXZ(polygon, p.x, p.z)) return {p.x, heightOn(polygon, p.x, p.z), p.z};
    const Polygon& poly = polygons_[static_cast<std::size_t>(polygon)];
    Vector3 closest = p;
    float best = kNavInfinity;
    for (int i = 0; i < poly.count; ++i) {
        Vector3 a = vertices_[static_cast<std::size_t>(indices_[static_cast<std::size_t>(poly.first + i)])];
        Vector3 b = vertices_[static_cast<std::size_t>(
            indices_[static_cast<std::size_t>(poly.first + (i + 1) % poly.count)])];
        Vector3 c = closestOnSegmentXZ(p, a, b);
        float d = distanceXZ2(c, p);
        if (d < best) {
            best = d;
            closest = c;
        }
    }
    return closest;
}

Vector3 NavMesh::moveAlongSurface(int polygon, Vector3 from, Vector3 to, int areaMask, int& reached) const {
    reached = polygon;
    if (polygon < 0 || static_cast<std::size_t>(polygon) >= polygons_.size()) {
        reached = -1;
        return from;
    }
    if (containsXZ(polygon, to.x, to.z)) return {to.x, heightOn(polygon, to.x, to.z), to.z};

    // A short step crosses few polygons: only neighbours whose shared edge lies within about the step's
    // length of the start can be on the way (a step round a corner is a little longer than its chord).
    constexpr int kMaxVisited = 16;
    int visited[kMaxVisited];
    int count = 0;
    visited[count++] = polygon;
    float reach = std::sqrt(distanceXZ2(from, to)) + 0.5f;
    float reach2 = reach * reach;
    Vector3 best = closestOnPolygonXZ(polygon, to);
    float bestGap = distanceXZ2(best, to);
    for (int i = 0; i < count; ++i) {
        const Polygon& poly = polygons_[static_cast<std::size_t>(visited[i])];
        for (int l = poly.firstLink; l < poly.firstLink + poly.linkCount; ++l) {
            const Link& link = links_[static_cast<std::size_t>(l)];
            if (!inAreaMask(polygons_[static_cast<std::size_t>(link.to)].area, areaMask) ||
                std::find(visited, visited + count, link.to) != visited + count ||
                distanceXZ2(closestOnSegmentXZ(from, link.leftPoint, link.rightPoint), from) > reach2)
                continue;
            if (containsXZ(link.to, to.x, to.z)) {
                reached = link.to;
                return {to.x, heightOn(link.to, to.x, to.z), to.z};
            }
            Vector3 c = closestOnPolygonXZ(link.to, to);
            if (float gap = distanceXZ2(c, to); gap < bestGap) {
                bestGap = gap;
                best = c;
                reached = link.to;
            }
            if (count < kMaxVisited) visited[count++] = link.to;
        }
    }
    return best;
}

}  // namespace engine
