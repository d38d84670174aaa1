// Baking authored polygons into the runtime mesh, phase by phase: welding, validating and adding polygons,
// linking shared edges, merging runs of them into portals, and the XZ grid.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/nav/detail/nav_path_search.hpp"
#include "engine/nav/detail/nav_welder.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine {
namespace {

using Polygon = NavMesh::Polygon;
using Link = NavMesh::Link;

float crossXZ(Vector3 u, Vector3 v) {
    return u.x * v.z - u.z * v.x;
}

std::uint64_t edgeKey(int a, int b) {
    auto lo = static_cast<std::uint32_t>(std::min(a, b)), hi = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

// The welded index of every authored vertex, -1 for one that is not finite; the welded ones go to `out`.
std::vector<int> weldVertices(const std::vector<Vector3>& authored, float tolerance,
                              std::vector<Vector3>& out) {
    NavWelder welder(tolerance);
    std::vector<int> welded(authored.size(), -1);
    for (std::size_t i = 0; i < authored.size(); ++i)
        if (authored[i].isFinite()) welded[i] = welder.add(authored[i], out);
    return welded;
}

// A polygon's ring of welded vertices, with repeats next to each other (round the seam too) dropped; false
// when it indexes a vertex that does not exist or was not welded.
bool weldedRing(const NavPolygon& source, const std::vector<int>& welded, std::vector<int>& ring) {
    ring.clear();
    for (int index : source.indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= welded.size() ||
            welded[static_cast<std::size_t>(index)] < 0)
            return false;
        int v = welded[static_cast<std::size_t>(index)];
        if (ring.empty() || ring.back() != v) ring.push_back(v);
    }
    while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    return true;
}

// The position of vertex `i` of a ring, counting on round it.
Vector3 ringPoint(const std::vector<int>& ring, const std::vector<Vector3>& vertices, std::size_t i) {
    return vertices[static_cast<std::size_t>(ring[i % ring.size()])];
}

// Turns `ring` counter-clockwise seen from above; false when it has no area seen from there.
bool windCounterClockwise(std::vector<int>& ring, const std::vector<Vector3>& vertices) {
    auto at = [&](std::size_t i) { return ringPoint(ring, vertices, i); };
    float twiceArea = 0;
    float extent = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        twiceArea += crossXZ(at(i), at(i + 1));
        extent = std::max(extent, (at(i + 1) - at(i)).magnitude());
    }
    if (std::fabs(twiceArea) <= 1e-6f * extent * extent) return false;
    if (twiceArea < 0) std::reverse(ring.begin(), ring.end());
    return true;
}

// For a counter-clockwise ring: no vertex twice, and no turn to the right seen from above.
bool isConvex(const std::vector<int>& ring, const std::vector<Vector3>& vertices) {
    for (std::size_t i = 0; i < ring.size(); ++i)
        for (std::size_t j = i + 1; j < ring.size(); ++j)
            if (ring[i] == ring[j]) return false;
    auto at = [&](std::size_t i) { return ringPoint(ring, vertices, i); };
    for (std::size_t i = 0; i < ring.size(); ++i) {
        Vector3 a = at(i), b = at(i + 1), c = at(i + 2);
        Vector3 ab = b - a, bc = c - b;
        // Collinear vertices are allowed (they are where a longer edge meets two neighbours), turning back
        // along an edge is not.
        float tolerance = 1e-5f * ab.magnitude() * bc.magnitude();
        float turn = crossXZ(ab, bc);
        const bool turnsLeft = turn >= -tolerance && (turn > tolerance || ab.x * bc.x + ab.z * bc.z > 0);
        if (!turnsLeft) return false;
    }
    return true;
}

// Why `source` cannot be baked, or empty when `ring` holds its vertices as a baked polygon takes them.
std::string ringProblem(const NavPolygon& source, const std::vector<int>& welded,
                        const std::vector<Vector3>& vertices, std::vector<int>& ring) {
    if (source.area < 0 || source.area >= kNavAreaCount)
        return "has area " + std::to_string(source.area) + " outside 0..31";
    if (!weldedRing(source, welded, ring)) return "indexes a vertex that does not exist or is not finite";
    if (ring.size() < 3) return "has fewer than 3 distinct vertices";
    if (!windCounterClockwise(ring, vertices)) return "is vertical or has no area seen from above";
    if (!isConvex(ring, vertices)) return "is not convex seen from above";
    return {};
}

// The plane and bounds of a sound ring whose indices start at `first`.
Polygon polygonOf(const std::vector<int>& ring, const std::vector<Vector3>& vertices, int first, int area) {
    Polygon poly;
    poly.first = first;
    poly.count = static_cast<int>(ring.size());
    poly.area = area;
    Vector3 normal, centre;
    poly.minX = poly.minZ = kNavInfinity;
    poly.maxX = poly.maxZ = -kNavInfinity;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        Vector3 a = ringPoint(ring, vertices, i), b = ringPoint(ring, vertices, i + 1);
        // Newell's normal stays sound for polygons that are only nearly planar.
        normal += Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
        centre += a;
        poly.minX = std::min(poly.minX, a.x);
        poly.maxX = std::max(poly.maxX, a.x);
        poly.minZ = std::min(poly.minZ, a.z);
        poly.maxZ = std::max(poly.maxZ, a.z);
    }
    normal = normal.normalized();
    if (normal.y < 0) normal = -normal;
    poly.normal = normal;
    poly.planeOffset = Vector3::dot(normal, centre / static_cast<float>(ring.size()));
    return poly;
}

// Adds the sound polygons of `data`; the others are left out with one log line.
void addPolygons(const NavMeshData& data, const std::vector<int>& welded,
                 const std::vector<Vector3>& vertices, std::vector<int>& indices,
                 std::vector<Polygon>& polygons) {
    int dropped = 0;
    std::string firstProblem;
    std::vector<int> ring;
    for (std::size_t p = 0; p < data.polygons.size(); ++p) {
        const NavPolygon& source = data.polygons[p];
        std::string problem = ringProblem(source, welded, vertices, ring);
        if (!problem.empty()) {
            if (dropped++ == 0) firstProblem = "polygon " + std::to_string(p) + " " + problem;
            continue;
        }
        polygons.push_back(polygonOf(ring, vertices, static_cast<int>(indices.size()), source.area));
        indices.insert(indices.end(), ring.begin(), ring.end());
    }
    if (dropped > 0)
        log::warning("NavMesh: left out " + std::to_string(dropped) + " of " +
                     std::to_string(data.polygons.size()) + " polygons; the first: " + firstProblem);
}

// For each edge (by its place in `indices`) the polygon across it, or -1. Each edge is walked a -> b by one
// polygon and b -> a by its neighbour, as all are wound one way; any other sharing is logged and not crossed.
std::vector<int> edgeNeighbours(const std::vector<Polygon>& polygons, const std::vector<int>& indices) {
    struct EdgeOwner {
        int polygon, edge;
    };
    std::unordered_map<std::uint64_t, EdgeOwner> open;
    std::vector<int> neighbourOfEdge(indices.size(), -1);
    int crowded = 0;
    for (int p = 0; p < static_cast<int>(polygons.size()); ++p) {
        const Polygon& poly = polygons[static_cast<std::size_t>(p)];
        for (int e = 0; e < poly.count; ++e) {
            int a = indices[static_cast<std::size_t>(poly.first + e)];
            int b = indices[static_cast<std::size_t>(poly.first + (e + 1) % poly.count)];
            auto [it, inserted] = open.try_emplace(edgeKey(a, b), EdgeOwner{p, poly.first + e});
            if (inserted) continue;
            EdgeOwner other = it->second;
            int otherStart = indices[static_cast<std::size_t>(other.edge)];
            if (otherStart != b || neighbourOfEdge[static_cast<std::size_t>(other.edge)] >= 0) {
                ++crowded;
                continue;
            }
            neighbourOfEdge[static_cast<std::size_t>(other.edge)] = p;
            neighbourOfEdge[static_cast<std::size_t>(poly.first + e)] = other.polygon;
        }
    }
    if (crowded > 0)
        log::warning(
            "NavMesh: " + std::to_string(crowded) +
            " edges are shared by more than two polygons or by overlapping ones; they are not crossed");
    return neighbourOfEdge;
}

// One link per run of edges a polygon shares with the same neighbour. A merged polygon keeps the vertices
// where its neighbours' edges meet it, so two polygons can share a run of collinear edges; the run is one
// portal.
void addPortals(std::vector<Polygon>& polygons, const std::vector<int>& indices,
                const std::vector<Vector3>& vertices, const std::vector<int>& neighbourOfEdge,
                std::vector<Link>& links) {
    for (Polygon& poly : polygons) {
        poly.firstLink = static_cast<int>(links.size());
        auto neighbour = [&](int e) {
            return neighbourOfEdge[static_cast<std::size_t>(poly.first + (e % poly.count))];
        };
        auto vertex = [&](int e) { return indices[static_cast<std::size_t>(poly.first + (e % poly.count))]; };
        // Start after a change of neighbour so no run is split at the ring's seam.
        int start = 0;
        while (start < poly.count && neighbour(start) == neighbour(start + poly.count - 1)) ++start;
        if (start == poly.count) start = 0;
        for (int k = 0; k < poly.count;) {
            int e = start + k, to = neighbour(e);
            int run = 1;
            while (k + run < poly.count && neighbour(e + run) == to) ++run;
            k += run;
            if (to < 0) continue;
            Link link;
            link.to = to;
            // Walking out of a counter-clockwise polygon, the edge's end is on the left.
            link.right = vertex(e);
            link.left = vertex(e + run);
            link.rightPoint = vertices[static_cast<std::size_t>(link.right)];
            link.leftPoint = vertices[static_cast<std::size_t>(link.left)];
            links.push_back(link);
        }
        poly.linkCount = static_cast<int>(links.size()) - poly.firstLink;
    }
}

}  // namespace

NavMesh::NavMesh() : search_(std::make_unique<NavPathSearch>()) {}
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::bake(const NavMeshData& data, const NavBakeSettings& settings) {
    auto mesh = std::make_shared<NavMesh>();
    mesh->serial_ = nextSerial();
    const std::vector<int> welded = weldVertices(data.vertices, settings.weldTolerance, mesh->vertices_);
    addPolygons(data, welded, mesh->vertices_, mesh->indices_, mesh->polygons_);
    const std::vector<int> neighbourOfEdge = edgeNeighbours(mesh->polygons_, mesh->indices_);
    addPortals(mesh->polygons_, mesh->indices_, mesh->vertices_, neighbourOfEdge, mesh->links_);
    mesh->buildGrid();
    mesh->visitStamp_.assign(mesh->polygons_.size(), 0);
    mesh->search_->resize(mesh->polygons_.size());
    return mesh;
}

void NavMesh::buildGrid() {
    columns_ = rows_ = 0;
    cellFirst_.assign(1, 0);
    cellPolygons_.clear();
    if (polygons_.empty()) return;
    float minX = kNavInfinity, minZ = kNavInfinity, maxX = -kNavInfinity, maxZ = -kNavInfinity;
    double coveredArea = 0;
    for (const Polygon& p : polygons_) {
        minX = std::min(minX, p.minX);
        minZ = std::min(minZ, p.minZ);
        maxX = std::max(maxX, p.maxX);
        maxZ = std::max(maxZ, p.maxZ);
        coveredArea += static_cast<double>(p.maxX - p.minX) * static_cast<double>(p.maxZ - p.minZ);
    }
    // About one polygon's bounds per cell keeps the lists short without an empty sea of cells.
    float cell = static_cast<float>(std::sqrt(coveredArea / static_cast<double>(polygons_.size())));
    float width = std::max(maxX - minX, 1e-3f), depth = std::max(maxZ - minZ, 1e-3f);
    constexpr double kMaxCellsPerPolygon = 4;
    double cap = kMaxCellsPerPolygon * static_cast<double>(polygons_.size()) + 16;
    cell = std::max({cell, 1e-3f, static_cast<float>(std::sqrt(static_cast<double>(width) * depth / cap))});
    cellSize_ = cell;
    originX_ = minX;
    originZ_ = minZ;
    columns_ = std::max(1, static_cast<int>(std::ceil(width / cell)));
    rows_ = std::max(1, static_cast<int>(std::ceil(depth / cell)));

    auto cellOf = [&](float v, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / cellSize_)), 0, count - 1);
    };
    std::vector<int> counts(static_cast<std::size_t>(columns_ * rows_) + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (int p = 0; p < static_cast<int>(polygons_.size()); ++p) {
            const Polygon& poly = polygons_[static_cast<std::size_t>(p)];
            int x0 = cellOf(poly.minX, originX_, columns_), x1 = cellOf(poly.maxX, originX_, columns_);
            int z0 = cellOf(poly.minZ, originZ_, rows_), z1 = cellOf(poly.maxZ, originZ_, rows_);
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    std::size_t c = static_cast<std::size_t>(z * columns_ + x);
                    if (pass == 0)
                        ++counts[c];
                    else
                        cellPolygons_[static_cast<std::size_t>(cellFirst_[c] + counts[c]++)] = p;
                }
        }
        if (pass == 0) {
            cellFirst_.assign(counts.size(), 0);
            for (std::size_t c = 0; c + 1 < counts.size(); ++c) cellFirst_[c + 1] = cellFirst_[c] + counts[c];
            cellPolygons_.assign(static_cast<std::size_t>(cellFirst_.back()), 0);
            std::fill(counts.begin(), counts.end(), 0);
        }
    }
}

}  // namespace engine
