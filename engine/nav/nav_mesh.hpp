// The baked navigation mesh: welded vertices, convex polygons wound one way, their shared-edge links and a
// uniform grid over XZ; nearest-point and path queries over it. One mesh is current at a time.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/vector.hpp"
#include "engine/nav/nav_mesh_data.hpp"

namespace engine {

class NavPathSearch;

inline constexpr float kNavInfinity = std::numeric_limits<float>::infinity();

struct NavMeshHit {
    // Where nothing was found the position stays (inf, inf, inf), so a caller that forgets to test the
    // result moves nothing to a believable place.
    Vector3 position{kNavInfinity, kNavInfinity, kNavInfinity};
    float distance = kNavInfinity;
    int polygon = -1;
    int area = -1;
    bool hit = false;
};

enum class NavPathStatus { Invalid, Partial, Complete };

struct NavMeshPath {
    // From the start to the end point, both on the mesh; the corners between them are mesh vertices.
    std::vector<Vector3> corners;
    // The polygons the path crosses, first to last.
    std::vector<int> polygons;
    NavPathStatus status = NavPathStatus::Invalid;

    float length() const;
    void clear() {
        corners.clear();
        polygons.clear();
        status = NavPathStatus::Invalid;
    }
};

// A shared edge between two polygons, its ends as seen by a walker passing through.
struct NavPortal {
    Vector3 left, right;
};

struct NavBakeSettings {
    float weldTolerance = 0.01f;  // vertices closer than this become one, so neighbours share edges
};

class NavMesh {
public:
    struct Polygon {
        int first = 0, count = 0;          // into indices(): counter-clockwise in (x, z)
        int firstLink = 0, linkCount = 0;  // into links()
        int area = 0;
        Vector3 normal;  // unit, pointing up
        float planeOffset = 0;
        float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    };
    // Crossing from a polygon into `to`; `left` and `right` are the portal's ends (vertex indices, and their
    // positions for the path search) as seen by a walker.
    struct Link {
        int to = -1;
        int left = -1, right = -1;
        Vector3 leftPoint, rightPoint;
    };

    // Bakes `data`: welds vertices, drops (with a log line) polygons that are out of range, degenerate,
    // vertical or not convex, links polygons that share an edge and fills the grid.
    static std::shared_ptr<NavMesh> bake(const NavMeshData& data, const NavBakeSettings& settings = {});

    // The current runtime's mesh, or nullptr when no surface is active. Setting one needs a running engine.
    static NavMesh* current();
    static void setCurrent(std::shared_ptr<NavMesh> mesh);
    // Clears the current mesh only when it is `mesh`, so a surface that goes away leaves a newer one be.
    static void clearCurrent(const NavMesh* mesh);

    // On the current mesh: the nearest point within `maxDistance` on a polygon whose area is in
    // `areaMask`. False (and hit.position infinite) when there is none, or no current mesh.
    static bool samplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask);
    // On the current mesh: true for a complete path; an unreachable end gives a partial path to the
    // reachable point nearest it and false; ends farther than kEndSnapDistance from the mesh give none.
    static bool calculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);

    static constexpr float kEndSnapDistance = 2.0f;

    // The same queries on this mesh.
    bool findNearest(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    bool findPath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const;

    // The polygon under (x, z) whose surface is nearest `y`, or -1.
    int polygonAt(Vector3 point, int areaMask = kAllNavAreas) const;
    // Where a walker on `polygon` at `from` gets, heading for `to` over polygons in `areaMask`: `to` itself
    // when the way there stays on the mesh, else the point nearest `to` (seen from above) on the polygons
    // it can reach; that point's polygon goes to `reached`. It stops at the mesh's edges and slides along
    // them rather than pass through.
    Vector3 moveAlongSurface(int polygon, Vector3 from, Vector3 to, int areaMask, int& reached) const;
    // Follows the straight line from `from` (on `polygon`) toward `to`, seen from above, over polygons in
    // `areaMask`: true when it runs off the mesh first, with `along` the part of the way (0..1) where it
    // does.
    bool raycast(int polygon, Vector3 from, Vector3 to, int areaMask, float& along) const;
    // The shared edge by which a walker leaves `from` for its neighbour `to`; false when they do not touch.
    bool portal(int from, int to, NavPortal& portal) const;
    bool containsXZ(int polygon, float x, float z) const;
    // The height of a polygon's plane at (x, z).
    float heightOn(int polygon, float x, float z) const;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<Polygon>& polygons() const { return polygons_; }
    const std::vector<Link>& links() const { return links_; }
    // Different for every bake, so agents notice that the mesh under their path was replaced.
    std::uint64_t serial() const { return serial_; }

    NavMesh();
    ~NavMesh();

private:
    friend class NavPathSearch;
    void closestOnPolygon(int polygon, Vector3 p, Vector3& closest) const;
    // The point of the polygon nearest `p` seen from above, at the polygon's height there.
    Vector3 closestOnPolygonXZ(int polygon, Vector3 p) const;
    void buildGrid();

    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    std::vector<Polygon> polygons_;
    std::vector<Link> links_;

    // Uniform grid over XZ: cell (cx, cz) lists the polygons whose bounds overlap it.
    float originX_ = 0, originZ_ = 0, cellSize_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<int> cellFirst_;  // columns_ * rows_ + 1 offsets into cellPolygons_
    std::vector<int> cellPolygons_;

    // Scratch for queries (single-threaded, like the rest of the runtime).
    mutable std::vector<std::uint32_t> visitStamp_;
    mutable std::uint32_t stamp_ = 0;
    std::unique_ptr<NavPathSearch> search_;
    std::uint64_t serial_ = 0;
};

inline bool inAreaMask(int area, int mask) {
    return (static_cast<unsigned>(mask) >> area) & 1u;
}

}  // namespace engine
