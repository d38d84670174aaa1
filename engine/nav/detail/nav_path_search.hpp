// A* over the polygons of one mesh. A polygon is entered where the straight way from the previous entry
// point to the end crosses its portal (or at the portal's nearer end), which keeps wide polygons from bending
// the way through the middles of their edges. Node arrays are kept between searches and invalidated by a
// stamp, so a search costs only what it visits.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector.hpp"

namespace engine {

class NavMesh;

class NavPathSearch {
public:
    void resize(std::size_t polygons);
    // Fills `corridor` with the polygons from `startPolygon` to `endPolygon` (a way at most 1.2 times the
    // shortest through entry points), or, when the end cannot be reached through polygons in `areaMask`, to
    // the reached polygon whose entry point was nearest the end. Returns whether the end was reached.
    bool search(const NavMesh& mesh, int startPolygon, Vector3 start, int endPolygon, Vector3 end,
                int areaMask, std::vector<int>& corridor);

private:
    struct Node {
        float g = 0, f = 0;
        Vector3 position;
        int parent = -1;
        std::uint32_t stamp = 0;
        bool closed = false;
    };
    // A node whose cost drops is queued again; the stale entry is skipped when it comes up.
    struct Queued {
        float f;
        int polygon;
    };

    std::vector<Node> nodes_;
    std::vector<Queued> open_;
    std::uint32_t stamp_ = 0;
};

}  // namespace engine
