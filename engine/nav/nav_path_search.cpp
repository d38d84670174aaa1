// A* over polygons with a binary heap of (cost, polygon) entries.
#include "engine/nav/detail/nav_path_search.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/nav/nav_mesh.hpp"

namespace engine {
namespace {

float distance(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The point of portal right -> left nearest to where the line from -> to crosses it, seen from above.
Vector3 crossing(Vector3 from, Vector3 to, Vector3 right, Vector3 left) {
    Vector3 d = to - from, portal = left - right, offset = from - right;
    float denominator = portal.x * d.z - portal.z * d.x;
    float s = 0.5f;
    if (std::fabs(denominator) > 1e-12f)
        s = std::clamp((offset.x * d.z - offset.z * d.x) / denominator, 0.0f, 1.0f);
    return right + portal * s;
}

// The straight-line estimate is weighted up a little: on grid-like meshes (roads) many ways are almost
// equally long, and an exact estimate would open nearly every polygon between the ends before choosing
// one. A found way is at most this factor longer than the best; on a grid of roads it is as long.
constexpr float kHeuristicWeight = 1.2f;

struct LaterFirst {
    template <class Q>
    bool operator()(const Q& a, const Q& b) const {
        return a.f > b.f;
    }
};

}  // namespace

void NavPathSearch::resize(std::size_t polygons) {
    nodes_.assign(polygons, Node{});
    open_.clear();
    open_.reserve(polygons);
    stamp_ = 0;
}

bool NavPathSearch::search(const NavMesh& mesh, int startPolygon, Vector3 start, int endPolygon, Vector3 end,
                           int areaMask, std::vector<int>& corridor) {
    assert(nodes_.size() == mesh.polygons().size() && "the search is sized to its mesh");
    assert(startPolygon >= 0 && static_cast<std::size_t>(startPolygon) < nodes_.size() && endPolygon >= 0 &&
           static_cast<std::size_t>(endPolygon) < nodes_.size() && "both ends are polygons of the mesh");
    corridor.clear();
    if (++stamp_ == 0) {
        for (Node& n : nodes_) n.stamp = 0;
        stamp_ = 1;
    }
    open_.clear();
    const auto& polygons = mesh.polygons();
    const auto& links = mesh.links();

    Node& first = nodes_[static_cast<std::size_t>(startPolygon)];
    float startGap = distance(start, end);
    first = Node{0, startGap * kHeuristicWeight, start, -1, stamp_, false};
    open_.push_back({first.f, startPolygon});
    int nearest = startPolygon;
    float nearestGap = startGap;
    bool reached = false;

    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), LaterFirst{});
        Queued top = open_.back();
        open_.pop_back();
        Node& from = nodes_[static_cast<std::size_t>(top.polygon)];
        if (from.closed || top.f > from.f) continue;
        from.closed = true;
        if (top.polygon == endPolygon) {
            reached = true;
            break;
        }
        const NavMesh::Polygon& poly = polygons[static_cast<std::size_t>(top.polygon)];
        for (int l = poly.firstLink; l < poly.firstLink + poly.linkCount; ++l) {
            const NavMesh::Link& link = links[static_cast<std::size_t>(l)];
            Node& next = nodes_[static_cast<std::size_t>(link.to)];
            bool seen = next.stamp == stamp_;
            if (seen && next.closed) continue;
            if (!inAreaMask(polygons[static_cast<std::size_t>(link.to)].area, areaMask)) continue;
            Vector3 entry = crossing(from.position, end, link.rightPoint, link.leftPoint);
            float g = from.g + distance(from.position, entry);
            float h = distance(entry, end);
            // The end polygon's cost includes the last leg, so a near portal with a long walk loses.
            if (link.to == endPolygon) {
                g += h;
                h = 0;
            }
            if (seen && g >= next.g) continue;
            next = Node{g, g + h * kHeuristicWeight, entry, top.polygon, stamp_, false};
            open_.push_back({next.f, link.to});
            std::push_heap(open_.begin(), open_.end(), LaterFirst{});
            if (h < nearestGap) {
                nearestGap = h;
                nearest = link.to;
            }
        }
    }
    for (int p = reached ? endPolygon : nearest; p >= 0; p = nodes_[static_cast<std::size_t>(p)].parent)
        corridor.push_back(p);
    std::reverse(corridor.begin(), corridor.end());
    return reached;
}

}  // namespace engine
