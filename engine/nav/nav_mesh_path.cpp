// Paths on the baked mesh: both ends snapped to the mesh, a polygon corridor by A*, then string pulling over
// the corridor's portals.
#include "engine/nav/detail/nav_funnel.hpp"
#include "engine/nav/detail/nav_path_search.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine {

// Plans in stages: snaps both ends to the mesh, searches for a corridor of polygons, then pulls a
// string through the portals between them, which portal() reads from the baked links.
bool NavMesh::findPath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path) const {
    path.clear();
    NavMeshHit start, end;
    if (!findNearest(from, start, kEndSnapDistance, areaMask) ||
        !findNearest(to, end, kEndSnapDistance, areaMask))
        return false;
    bool reached = search_->search(*this, start.polygon, start.position, end.polygon, end.position, areaMask,
                                   path.polygons);
    Vector3 goal = end.position;
    // The corridor stops short of the end polygon here, so the goal becomes the point of its last
    // polygon nearest the wanted end.
    if (!reached) closestOnPolygon(path.polygons.back(), end.position, goal);

    // Kept per thread so its capacity is reused; it still holds the previous call's portals until
    // cleared.
    thread_local std::vector<NavPortal> portals;
    portals.clear();
    for (std::size_t i = 0; i + 1 < path.polygons.size(); ++i) {
        NavPortal p;
        if (portal(path.polygons[i], path.polygons[i + 1], p)) portals.push_back(p);
    }
    pullString(start.position, goal, portals, {}, path.corners);
    path.status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    // False can still come with a usable partial path; a failed snap leaves the path cleared.
    return reached;
}

bool NavMesh::portal(int from, int to, NavPortal& portal) const {
    const Polygon& poly = polygons_[static_cast<std::size_t>(from)];
    for (int l = poly.firstLink; l < poly.firstLink + poly.linkCount; ++l) {
        const Link& link = links_[static_cast<std::size_t>(l)];
        if (link.to != to) continue;
        portal = {link.leftPoint, link.rightPoint};
        return true;
    }
    return false;
}

}  // namespace engine
