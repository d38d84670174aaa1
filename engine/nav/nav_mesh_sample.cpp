// Point queries on the baked mesh: the nearest point within a distance, the polygon under a point and its
// height there; and the current mesh with the static queries over it.
#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/engine_context.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine {
namespace {

// Answers point queries on the mesh through a grid laid over x and z: each cell lists polygons in
// cellPolygons_, and cellFirst_ marks where its list begins. polygonAt reads a single cell and
// compares heights, while findNearest walks cells outward in rings and measures true 3D distance.
// Both rely on containsXZ, which expects rings running counter-clockwise in (x, z). The static
// queries forward to the mesh of the current engine context and report failure when there is none.
float crossXZ(Vector3 u, Vector3 v) {
    return u.x * v.z - u.z * v.x;
}

// Projects p onto the line as a fraction t of ab, then clamps t to the ends. With a = (0, 0, 0), b
// = (4, 0, 0) and p = (5, 0, 1), t is 20 / 16 = 1.25, clamped to 1, so the answer is b. A segment
// of zero length gives a instead of dividing by zero.
Vector3 closestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float length2 = ab.sqrMagnitude();
    float t = length2 > 0 ? std::clamp(Vector3::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

}  // namespace

// Starts at the second corner, so a path with no corner or just one has length 0.
float NavMeshPath::length() const {
    float total = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) total += Vector3::distance(corners[i - 1], corners[i]);
    return total;
}

NavMesh* NavMesh::current() {
    return findInCurrentContext<NavMesh>();
}
void NavMesh::setCurrent(std::shared_ptr<NavMesh> mesh) {
    EngineContext* context = currentContext();
    assert(context && "a navigation mesh needs a running engine");
    if (context) context->share<NavMesh>(std::move(mesh));
}
void NavMesh::clearCurrent(const NavMesh* mesh) {
    if (EngineContext* context = currentContext()) context->withdraw(mesh);
}

bool NavMesh::samplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    if (NavMesh* mesh = current()) return mesh->findNearest(source, hit, maxDistance, areaMask);
    // The hit is reset here too, so a caller reusing one never reads the result of an earlier
    // query.
    hit = NavMeshHit{};
    return false;
}

bool NavMesh::calculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) {
    if (NavMesh* mesh = current()) return mesh->findPath(from, to, areaMask, path);
    path.clear();
    return false;
}

bool NavMesh::containsXZ(int polygon, float x, float z) const {
    assert(polygon >= 0 && static_cast<std::size_t>(polygon) < polygons_.size() && "a polygon of this mesh");
    const Polygon& poly = polygons_[static_cast<std::size_t>(polygon)];
    // The cheap box test comes first and has no slack, unlike the edge tests below.
    if (x < poly.minX || x > poly.maxX || z < poly.minZ || z > poly.maxZ) return false;
    Vector3 p{x, 0, z};
    // Each edge from the corner before, starting with the closing one: no wrap-around to work out per edge.
    assert(poly.count >= 3 && "a baked polygon has three corners or more");
    const int* ring = indices_.data() + poly.first;
    Vector3 a = vertices_[static_cast<std::size_t>(ring[poly.count - 1])];
    for (int i = 0; i < poly.count; ++i) {
        Vector3 b = vertices_[static_cast<std::size_t>(ring[i])];
        // The cross product is the edge's length times the distance from it, so the slack must
        // grow with the edge. For an edge of 4 along x it is 4e-6, which lets a point lie 1e-6
        // outside. Points on an edge shared by two polygons thus count as inside both.
        if (crossXZ(b - a, p - a) < -1e-6f * (std::fabs(b.x - a.x) + std::fabs(b.z - a.z))) return false;
        a = b;
    }
    return true;
}

// Solves normal · p = planeOffset for y, so the polygon must not be vertical. With normal (0.6,
// 0.8, 0), offset 0 and x = 4 the height is -2.4 / 0.8 = -3. The point need not lie inside the
// polygon.
float NavMesh::heightOn(int polygon, float x, float z) const {
    assert(polygon >= 0 && static_cast<std::size_t>(polygon) < polygons_.size() && "a polygon of this mesh");
    const Polygon& poly = polygons_[static_cast<std::size_t>(polygon)];
    return (poly.planeOffset - poly.normal.x * x - poly.normal.z * z) / poly.normal.y;
}

void NavMesh::closestOnPolygon(int polygon, Vector3 p, Vector3& closest) const {
    const Polygon& poly = polygons_[static_cast<std::size_t>(polygon)];
    // Drops p straight onto the plane along the normal. If that foot lies inside the outline
    // nothing on the polygon is nearer; otherwise the nearest point is on the outline, and each
    // edge is tried.
    Vector3 onPlane = p - poly.normal * (Vector3::dot(poly.normal, p) - poly.planeOffset);
    if (containsXZ(polygon, onPlane.x, onPlane.z)) {
        closest = onPlane;
        return;
    }
    float best = kNavInfinity;
    for (int i = 0; i < poly.count; ++i) {
        Vector3 a = vertices_[static_cast<std::size_t>(indices_[static_cast<std::size_t>(poly.first + i)])];
        Vector3 b = vertices_[static_cast<std::size_t>(
            indices_[static_cast<std::size_t>(poly.first + (i + 1) % poly.count)])];
        Vector3 c = closestOnSegment(p, a, b);
        float d = (c - p).sqrMagnitude();
        if (d < best) {
            best = d;
            closest = c;
        }
    }
}

int NavMesh::polygonAt(Vector3 point, int areaMask) const {
    if (columns_ == 0 || !point.isFinite()) return -1;
    float fx = std::floor((point.x - originX_) / cellSize_),
          fz = std::floor((point.z - originZ_) / cellSize_);
    // A point on the far border belongs to the last cell.
    int cx = fx == static_cast<float>(columns_) ? columns_ - 1 : static_cast<int>(std::max(fx, -1.0f));
    int cz = fz == static_cast<float>(rows_) ? rows_ - 1 : static_cast<int>(std::max(fz, -1.0f));
    // Columns and rows before the grid were raised to -1 above, so a single sign test rejects
    // them.
    if (cx < 0 || cz < 0 || fx > static_cast<float>(columns_) || fz > static_cast<float>(rows_)) return -1;
    std::size_t cell = static_cast<std::size_t>(cz * columns_ + cx);
    int found = -1;
    float nearest = kNavInfinity;
    for (int i = cellFirst_[cell]; i < cellFirst_[cell + 1]; ++i) {
        int p = cellPolygons_[static_cast<std::size_t>(i)];
        if (!inAreaMask(polygons_[static_cast<std::size_t>(p)].area, areaMask) ||
            !containsXZ(p, point.x, point.z))
            continue;
        // Where floors overlap, the one whose height is closest to the point wins; on a tie the
        // first listed stays.
        float gap = std::fabs(heightOn(p, point.x, point.z) - point.y);
        if (gap < nearest) {
            nearest = gap;
            found = p;
        }
    }
    return found;
}

bool NavMesh::findNearest(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    hit = NavMeshHit{};
    // Written as a negation so that a NaN distance is refused as well; a distance of 0 is allowed.
    if (columns_ == 0 || !source.isFinite() || !(maxDistance >= 0)) return false;

    // Cells are visited in square rings around the source's cell; every cell of ring r lies at least
    // (r - 1) cells away, so the walk ends once that exceeds the best distance so far.
    constexpr double kFar = 1e9;
    // Working in double and clamping to kFar keeps the cast and the ring arithmetic within range
    // for sources very far from the mesh.
    auto cellIndex = [&](float v, float origin) {
        return static_cast<long long>(
            std::clamp(std::floor(static_cast<double>(v - origin) / cellSize_), -kFar, kFar));
    };
    long long sx = cellIndex(source.x, originX_), sz = cellIndex(source.z, originZ_);
    long long lastX = columns_ - 1, lastZ = rows_ - 1;
    auto gapTo = [](long long s, long long hi) { return s < 0 ? -s : (s > hi ? s - hi : 0); };
    // Smaller rings miss the grid entirely. A source in column -3 starts no earlier than ring 3,
    // the first to touch column 0.
    long long firstRing = std::max(gapTo(sx, lastX), gapTo(sz, lastZ));
    long long lastRing = std::max({sx, lastX - sx, sz, lastZ - sz});

    // A polygon is visited already when its mark equals stamp_, so a new query needs no clearing.
    // When the counter wraps to 0, old marks could match again, hence the one full reset. The
    // marks belong to the mesh, so queries on one mesh must not overlap in time.
    if (++stamp_ == 0) {
        std::fill(visitStamp_.begin(), visitStamp_.end(), 0);
        stamp_ = 1;
    }
    float best = maxDistance;
    Vector3 closest;
    auto visitCell = [&](long long x, long long z) {
        std::size_t cell = static_cast<std::size_t>(z * columns_ + x);
        for (int i = cellFirst_[cell]; i < cellFirst_[cell + 1]; ++i) {
            int p = cellPolygons_[static_cast<std::size_t>(i)];
            if (visitStamp_[static_cast<std::size_t>(p)] == stamp_) continue;
            // Marked before the tests below, since best only shrinks: a polygon refused once would
            // be refused from its other cells too.
            visitStamp_[static_cast<std::size_t>(p)] = stamp_;
            const Polygon& poly = polygons_[static_cast<std::size_t>(p)];
            if (!inAreaMask(poly.area, areaMask)) continue;
            float dx = std::max({poly.minX - source.x, source.x - poly.maxX, 0.0f});
            float dz = std::max({poly.minZ - source.z, source.z - poly.maxZ, 0.0f});
            // The flat distance to the box can't exceed the true distance, so this skips the exact
            // work. With dx = 5 and best = 3, 25 > 9 rules the polygon out.
            if (dx * dx + dz * dz > best * best) continue;
            closestOnPolygon(p, source, closest);
            float d = Vector3::distance(closest, source);
            // A point exactly at maxDistance still counts, but a later polygon must be strictly
            // nearer to replace a hit.
            if (d <= best && (!hit.hit || d < hit.distance)) {
                best = d;
                hit.hit = true;
                hit.position = closest;
                hit.distance = d;
                hit.polygon = p;
                hit.area = poly.area;
            }
        }
    };
    for (long long r = firstRing; r <= lastRing; ++r) {
        // With cells of 2 and best = 3, ring 2 is still walked (2 > 3 fails) and ring 3 ends the
        // search (4 > 3).
        if (static_cast<double>(r - 1) * cellSize_ > best) break;
        long long z0 = std::max(sz - r, 0LL), z1 = std::min(sz + r, lastZ);
        for (long long z = z0; z <= z1; ++z) {
            // The ring's first and last rows are walked whole, the rows between only at their two
            // end columns, so no cell is visited twice.
            if (z == sz - r || z == sz + r) {
                for (long long x = std::max(sx - r, 0LL); x <= std::min(sx + r, lastX); ++x) visitCell(x, z);
            } else {
                if (sx - r >= 0 && sx - r <= lastX) visitCell(sx - r, z);
                if (r > 0 && sx + r >= 0 && sx + r <= lastX) visitCell(sx + r, z);
            }
        }
    }
    return hit.hit;
}

}  // namespace engine
