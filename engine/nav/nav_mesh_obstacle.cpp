// Obstacles join the crowd of the engine they run in while they are enabled.
#include "engine/nav/nav_mesh_obstacle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/nav/nav_crowd.hpp"

namespace engine {

// Registers the obstacle's fields, joins and leaves the current crowd as it is enabled and
// disabled, and works out its world-space outline from the transform on each shape() call.
void NavMeshObstacle::describe(TypeInfo<NavMeshObstacle>& t) {
    t.field("center", &NavMeshObstacle::center)
        .field("radius", &NavMeshObstacle::radius)
        .field("length", &NavMeshObstacle::length);
}

NavShape NavMeshObstacle::shape() const {
    NavShape s;
    s.centre = transform().transformPoint(center);
    Vector3 facing = transform().forward();
    // Facing straight up or down gives no direction on the ground, so the axis keeps its default.
    if (float flat = std::hypot(facing.x, facing.z); flat > 1e-6f)
        s.axis = {facing.x / flat, 0, facing.z / flat};
    s.radius = std::max(radius, 0.0f);
    // The rounded ends count toward the length: 4.8 long with radius 1.4 leaves 1.0.
    s.halfLength = std::max(length / 2 - s.radius, 0.0f);
    return s;
}

void NavMeshObstacle::onEnable() {
    NavCrowd::current().add(*this);
}

void NavMeshObstacle::onDisable() {
    NavCrowd::current().remove(*this);
}

}  // namespace engine
