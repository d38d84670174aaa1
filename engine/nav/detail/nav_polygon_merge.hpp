// Joining triangles into larger convex polygons, so generated meshes have fewer, larger polygons to search.
#pragma once

#include "engine/nav/nav_mesh_data.hpp"

namespace engine {

// Merges polygons of `data` that share an edge, lie in one plane and have the same area, as long as the
// result stays convex seen from above and has at most kMaxMergedVertices vertices. Vertices must already be
// welded (shared edges use the same indices).
void mergeCoplanarPolygons(NavMeshData& data);

inline constexpr int kMaxMergedVertices = 12;

}  // namespace engine
