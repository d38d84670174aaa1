// Marks a scene object's mesh as ground agents may walk on: a surface that collects walkables bakes the
// mesh's upward-facing triangles, in world space, into its navigation mesh.
#pragma once

#include "engine/core/component.hpp"
#include "engine/nav/nav_mesh_data.hpp"

namespace engine {

class Scene;
template <class T>
class TypeInfo;

class NavMeshWalkable : public Behaviour {
public:
    int area = 0;  // 0..31

    static void describe(TypeInfo<NavMeshWalkable>& t);
};

// The upward-facing triangles (normal within `maxSlopeDegrees` of straight up) of the meshes of every
// enabled walkable on an active object of `scene`, welded and merged into convex polygons.
NavMeshData collectWalkableGeometry(const Scene& scene, float maxSlopeDegrees, float weldTolerance);

}  // namespace engine
