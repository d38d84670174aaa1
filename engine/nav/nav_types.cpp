// Registration of the navigation folder's component types.
#include "engine/nav/nav_types.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/nav/nav_codecs.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_mesh_obstacle.hpp"
#include "engine/nav/nav_mesh_surface.hpp"
#include "engine/nav/nav_mesh_walkable.hpp"

namespace engine {

// Makes the four navigation components known to the type registry by name; the name is the string
// that a scene's "type" entry carries, so renaming one here breaks scenes that use it.
void registerNavTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<NavMeshSurface>("NavMeshSurface");
    registry.add<NavMeshWalkable>("NavMeshWalkable");
    registry.add<NavMeshAgent>("NavMeshAgent");
    registry.add<NavMeshObstacle>("NavMeshObstacle");
}

}  // namespace engine
