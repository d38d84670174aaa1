// Baking authored polygons into the runtime mesh: welding, validation, shared-edge links and the XZ grid.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/nav_path_search.hpp"
#include "engine/nav/nav_welder.hpp"

namespace engine {
namespace {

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

}  // namespace

NavMesh::NavMesh() : search_(std::make_unique<NavPathSearch>()) {}
NavMesh::~NavMesh() = default;

std::shared_ptr<NavMesh> NavMesh::bake(const NavMeshData& data, const NavBakeSettings& settings) {
    auto mesh = std::make_shared<NavMesh>();
    mesh->serial_ = nextSerial();

    NavWelder welder(settings.weldTolerance);
    std::vector<int> welded(data.vertices.size(), -1);
    for (std::size_t i = 0; i < data.vertices.size(); ++i)
        if (data.vertices[i].isFinite()) welded[i] = welder.add(data.vertices[i], mesh->vertices_);

    int dropped = 0;
    std::string firstProblem;
    auto drop = [&](std::size_t polygon, const std::string& why) {
        if (dropped++ == 0) firstProblem = "polygon " + std::to_string(polygon) + " " + why;
    };

    std::vector<int> ring;
    for (std::size_t p = 0; p < data.polygons.size(); ++p) {
        const NavPolygon& source = data.polygons[p];
        if (source.area < 0 || source.area >= kNavAreaCount) {
            drop(p, "has area " + std::to_string(source.area) + " outside 0..31");
            continue;
        }
        ring.clear();
        bool inRange = true;
        for (int index : source.indices) {
            if (index < 0 || static_cast<std::size_t>(index) >= welded.size() ||
                welded[static_cast<std::size_t>(index)] < 0) {
                inRange = false;
                break;
            }
            int v = welded[static_cast<std::size_t>(index)];
            if (ring.empty() || ring.back() != v) ring.push_back(v);
        }
        if (!inRange) {
            drop(p, "indexes a vertex that does not exist or is not finite");
            continue;
        }
        while (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
        if (ring.size() < 3) {
            drop(p, "has fewer than 3 distinct vertices");
            continue;
        }
        auto at = [&](std::size_t i) {
            return mesh->vertices_[static_cast<std::size_t>(ring[i % ring.size()])];
        };
        float twiceArea = 0;
        float extent = 0;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            twiceArea += crossXZ(at(i), at(i + 1));
            extent = std::max(extent, (at(i + 1) - at(i)).magnitude());
        }
        if (std::fabs(twiceArea) <= 1e-6f * extent * extent) {
            drop(p, "is vertical or has no area seen from above");
            continue;
        }
        if (twiceArea < 0) std::reverse(ring.begin(), ring.end());
        bool convex = true;
        for (std::size_t i = 0; i < ring.size() && convex; ++i)
            for (std::size_t j = i + 1; j < ring.size() && convex; ++j) convex = ring[i] != ring[j];
        for (std::size_t i = 0; i < ring.size() && convex; ++i) {
            Vector3 a = at(i), b = at(i + 1), c = at(i + 2);
            Vector3 ab = b - a, bc = c - b;
            // Collinear vertices are allowed (they are where a longer edge meets two neighbours), turning
            // back along an edge is not.
            float tolerance = 1e-5f * ab.magnitude() * bc.magnitude();
            float turn = crossXZ(ab, bc);
            convex = turn >= -tolerance && (turn > tolerance || ab.x * bc.x + ab.z * bc.z > 0);
        }
        if (!convex) {
            drop(p, "is not convex seen from above");
            continue;
        }

        Polygon poly;
        poly.first = static_cast<int>(mesh->indices_.size());
        poly.count = static_cast<int>(ring.size());
        poly.area = source.area;
        Vector3 normal, centre;
        poly.minX = poly.minZ = kNavInfinity;
        poly.maxX = poly.maxZ = -kNavInfinity;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            Vector3 a = at(i), b = at(i + 1);
            // Newell's normal stays sound for polygons that are only nearly planar.
            normal +=
                Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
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
        mesh->indices_.insert(mesh->indices_.end(), ring.begin(), ring.end());
        mesh->polygons_.push_back(poly);
    }
    if (dropped > 0)
        log::warning("NavMesh: left out " + std::to_string(dropped) + " of " +
                     std::to_string(data.polygons.size()) + " polygons; the first: " + firstProblem);

    // Each edge is walked a -> b by one polygon and b -> a by its neighbour, as all are wound one way.
    struct EdgeOwner {
        int polygon, edge;
    };
    std::unordered_map<std::uint64_t, EdgeOwner> open;
    std::vector<int> neighbourOfEdge(mesh->indices_.size(), -1);
    int crowded = 0;
    for (int p = 0; p < static_cast<int>(mesh->polygons_.size()); ++p) {
        const Polygon& poly = mesh->polygons_[static_cast<std::size_t>(p)];
        for (int e = 0; e < poly.count; ++e) {
            int a = mesh->indices_[static_cast<std::size_t>(poly.first + e)];
            int b = mesh->indices_[static_cast<std::size_t>(poly.first + (e + 1) % poly.count)];
            auto [it, inserted] = open.try_emplace(edgeKey(a, b), EdgeOwner{p, poly.first + e});
            if (inserted) continue;
            EdgeOwner other = it->second;
            int otherStart = mesh->indices_[static_cast<std::size_t>(other.edge)];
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

    // A merged polygon keeps the vertices where its neighbours' edges meet it, so two polygons can share a
    // run of collinear edges; the run is one portal.
    for (Polygon& poly : mesh->polygons_) {
        poly.firstLink = static_cast<int>(mesh->links_.size());
        auto neighbour = [&](int e) {
            return neighbourOfEdge[static_cast<std::size_t>(poly.first + (e % poly.count))];
        };
        auto vertex = [&](int e) {
            return mesh->indices_[static_cast<std::size_t>(poly.first + (e % poly.count))];
        };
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
            link.rightPoint = mesh->vertices_[static_cast<std::size_t>(link.right)];
            link.leftPoint = mesh->vertices_[static_cast<std::size_t>(link.left)];
            mesh->links_.push_back(link);
        }
        poly.linkCount = static_cast<int>(mesh->links_.size()) - poly.firstLink;
    }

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
