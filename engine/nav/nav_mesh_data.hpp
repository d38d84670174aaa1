// The authored form of a navigation mesh: shared 3D vertices and convex polygons that index them, each with
// an area. This is what a scene file holds and what generation from walkable meshes produces.
#pragma once

#include <vector>

#include "engine/core/list.hpp"
#include "engine/math/vector.hpp"

namespace engine {

inline constexpr int kNavAreaCount = 32;
inline constexpr int kAllNavAreas = -1;  // every bit of an area mask

struct NavPolygon {
    List<int> indices;  // at least three, convex seen from above; either winding
    int area = 0;       // 0..31; a query's area mask selects polygons by 1 << area
};

struct NavMeshData {
    std::vector<Vector3> vertices;
    std::vector<NavPolygon> polygons;
};

}  // namespace engine
