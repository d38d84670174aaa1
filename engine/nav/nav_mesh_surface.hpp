// The scene's navigation mesh: polygons written in the scene (in this object's space) and, when asked, the
// walkable meshes of the scene, baked when the surface is enabled and made the current mesh.
//
//   {"type": "NavMeshSurface", "vertices": [[0, 0, 0], [4, 0, 0], [4, 0, 4], [0, 0, 4]],
//                              "polygons": [{"indices": [0, 1, 2, 3], "area": 0}]}
#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/list.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine {

template <class T>
class TypeInfo;

class NavMeshSurface : public Behaviour {
public:
    List<Vector3> vertices;
    List<NavPolygon> polygons;
    bool collectWalkables = false;  // also bake the upward faces of NavMeshWalkable meshes in the scene
    float maxSlope = 45;            // degrees from level that still count as walkable
    float weldTolerance = 0.01f;

    // Rebuilds from the fields and the scene as they are now, and makes the result current.
    void bake();
    // The mesh of the last bake; nullptr before the first.
    NavMesh* navMesh() const { return mesh_.get(); }

    void onEnable() override { bake(); }
    void onDisable() override;

    static void describe(TypeInfo<NavMeshSurface>& t);

private:
    std::shared_ptr<NavMesh> mesh_;
};

}  // namespace engine
