// Collecting walkable ground from render meshes.
#include "engine/nav/nav_mesh_walkable.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/nav/detail/nav_polygon_merge.hpp"
#include "engine/nav/detail/nav_welder.hpp"
#include "engine/render/renderers.hpp"

namespace engine {

// Gathers triangles from the render meshes of enabled walkables into one world-space polygon set.
// Each object's vertices go through a shared welder, its triangles are filtered by slope, and the
// survivors carry the walkable's area. Merging runs once at the end, so ground from different
// objects can join.
void NavMeshWalkable::describe(TypeInfo<NavMeshWalkable>& t) {
    t.field("area", &NavMeshWalkable::area);
}

NavMeshData collectWalkableGeometry(const Scene& scene, float maxSlopeDegrees, float weldTolerance) {
    NavMeshData data;
    NavWelder welder(weldTolerance);
    // The least upward part of a unit normal: 45 degrees gives about 0.707, and a larger angle
    // lets steeper faces in.
    float minUp = std::cos(maxSlopeDegrees * math::kDeg2Rad);
    for (NavMeshWalkable* walkable : scene.findObjectsOfType<NavMeshWalkable>()) {
        if (!walkable->enabled()) continue;
        GameObject& object = walkable->gameObject();
        if (walkable->area < 0 || walkable->area >= kNavAreaCount) {
            log::warning("NavMeshWalkable on \"" + object.path() + "\" has area " +
                         std::to_string(walkable->area) + " outside 0..31; it is left out");
            continue;
        }
        auto* filter = object.getComponent<MeshFilter>();
        if (!filter || !filter->mesh) {
            log::warning("NavMeshWalkable on \"" + object.path() +
                         "\" has no MeshFilter with a mesh; add one or remove the NavMeshWalkable");
            continue;
        }
        const Mesh& mesh = *filter->mesh;
        const Transform& transform = object.transform();
        // A mirroring scale turns the winding over, and with it the faces' outward side.
        Vector3 x = transform.transformVector(Vector3::right()), y = transform.transformVector(Vector3::up()),
                z = transform.transformVector(Vector3::forward());
        // The transformed axes form a negative triple product when an odd number of them is
        // flipped: scale (-1, 1, 1) gives -1, scale (-1, 1, -1) gives 1.
        bool mirrored = Vector3::dot(Vector3::cross(x, y), z) < 0;
        // Maps the mesh's own vertex indices to welded ones in data.vertices; several may map to
        // the same one.
        std::vector<int> world(mesh.vertices.size());
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
            world[i] = welder.add(transform.transformPoint(mesh.vertices[i]), data.vertices);
        for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            std::uint32_t ia = mesh.triangles[t], ib = mesh.triangles[t + 1], ic = mesh.triangles[t + 2];
            if (ia >= world.size() || ib >= world.size() || ic >= world.size()) continue;
            int a = world[ia], b = world[ib], c = world[ic];
            // Corners welded together leave no area, so the triangle is dropped.
            if (a == b || b == c || a == c) continue;
            Vector3 pa = data.vertices[static_cast<std::size_t>(a)],
                    pb = data.vertices[static_cast<std::size_t>(b)],
                    pc = data.vertices[static_cast<std::size_t>(c)];
            Vector3 normal = Vector3::cross(pb - pa, pc - pa);
            if (mirrored) normal = -normal;
            float length = normal.magnitude();
            // Compares against minUp * length to avoid normalizing; the negated test also drops
            // zero and NaN lengths.
            if (!(length > 0) || normal.y < minUp * length) continue;
            // The corner order is kept even for mirrored objects, because mergeCoplanarPolygons
            // makes every ring counter-clockwise.
            data.polygons.push_back({List<int>{a, b, c}, walkable->area});
        }
    }
    mergeCoplanarPolygons(data);
    return data;
}

}  // namespace engine
