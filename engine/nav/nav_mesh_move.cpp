// Moving over the surface: from a polygon toward a point, through the neighbours on the way, stopping at the
// mesh's edges; and how far a straight line gets before it meets one.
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

bool NavMesh::raycast(int polygon, Vector3 from, Vector3 to, int areaMask, float& along) const {
    along = 0;
    if (polygon < 0 || static_cast<std::size_t>(polygon) >= polygons_.size()) return true;
    float dx = to.x - from.x, dz = to.z - from.z;
    // A line crosses few polygons; a mesh that loops it round more is treated as ending there.
    constexpr int kMaxSteps = 64;
    int previous = -1;
    for (int step = 0; step < kMaxSteps; ++step) {
        const Polygon& poly = polygons_[static_cast<std::size_t>(polygon)];
        // Where the line leaves this convex polygon: the first edge it crosses outward (counter-clockwise
        // ring, inside on the left).
        float leave = kNavInfinity;
        Vector3 exit;
        for (int i = 0; i < poly.count; ++i) {
            Vector3 a =
                vertices_[static_cast<std::size_t>(indices_[static_cast<std::size_t>(poly.first + i)])];
            Vector3 b = vertices_[static_cast<std::size_t>(
                indices_[static_cast<std::size_t>(poly.first + (i + 1) % poly.count)])];
            float ex = b.x - a.x, ez = b.z - a.z;
            // How far inside `from` is (positive), and how fast the line goes out across this edge.
            float inside = ex * (from.z - a.z) - ez * (from.x - a.x);
            float outward = ez * dx - ex * dz;
            if (outward <= 0) continue;
            float t = inside / outward;
            if (t < leave) {
                leave = t;
                exit = {from.x + dx * t, 0, from.z + dz * t};
            }
        }
        if (!(leave < 1)) {
            along = 1;
            return false;
        }
        along = std::max(leave, 0.0f);
        int next = -1;
        for (int l = poly.firstLink; l < poly.firstLink + poly.linkCount; ++l) {
            const Link& link = links_[static_cast<std::size_t>(l)];
            if (link.to == previous ||
                !inAreaMask(polygons_[static_cast<std::size_t>(link.to)].area, areaMask))
                continue;
            Vector3 c = closestOnSegmentXZ(exit, link.leftPoint, link.rightPoint);
            if (distanceXZ2(c, exit) < 1e-6f) {
                next = link.to;
                break;
            }
        }
        if (next < 0) return true;
        previous = polygon;
        polygon = next;
    }
    return true;
}

}  // namespace engine
