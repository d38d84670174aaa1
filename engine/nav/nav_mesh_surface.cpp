// Baking a surface's own polygons together with the scene's walkable meshes.
#include "engine/nav/nav_mesh_surface.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/nav/nav_codecs.hpp"
#include "engine/nav/nav_mesh_walkable.hpp"

namespace engine {

// Turns the surface's fields into the current navigation mesh. Enabling the component runs bake,
// which gathers walkable geometry if asked, appends its own polygons in world space and publishes
// the result; disabling withdraws that mesh. Field changes have no effect on the mesh until bake
// runs again.
void NavMeshSurface::describe(TypeInfo<NavMeshSurface>& t) {
    t.field("vertices", &NavMeshSurface::vertices)
        .field("polygons", &NavMeshSurface::polygons)
        .field("collectWalkables", &NavMeshSurface::collectWalkables)
        .field("maxSlope", &NavMeshSurface::maxSlope)
        .field("weldTolerance", &NavMeshSurface::weldTolerance)
        .method("bake", &NavMeshSurface::bake);
}

void NavMeshSurface::bake() {
    NavMeshData data;
    if (collectWalkables && gameObject().scene())
        data = collectWalkableGeometry(*gameObject().scene(), maxSlope, weldTolerance);
    // The surface's own polygons come after the collected ones; their indices shift by that many vertices.
    int offset = static_cast<int>(data.vertices.size());
    for (const Vector3& v : vertices) data.vertices.push_back(transform().transformPoint(v));
    for (const NavPolygon& polygon : polygons) {
        NavPolygon shifted = polygon;
        // With 10 collected vertices, own index 2 becomes 12. A bad index becomes -1 rather than
        // being shifted, since -1 + 10 would name a collected vertex.
        for (int& index : shifted.indices)
            index = index >= 0 && index < vertices.length() ? index + offset : -1;
        data.polygons.push_back(std::move(shifted));
    }
    NavBakeSettings settings;
    settings.weldTolerance = weldTolerance;
    // Withdrawn while mesh_ still owns the old mesh, before the assignment below lets go of it.
    NavMesh::clearCurrent(mesh_.get());
    mesh_ = NavMesh::bake(data, settings);
    if (mesh_->polygons().empty())
        log::warning(
            "NavMeshSurface on \"" + gameObject().path() +
            "\" baked no polygons: give it polygons, or set collectWalkables with NavMeshWalkable meshes");
    // An empty mesh is made current as well, after the warning.
    NavMesh::setCurrent(mesh_);
}

void NavMeshSurface::onDisable() {
    NavMesh::clearCurrent(mesh_.get());
}

}  // namespace engine
