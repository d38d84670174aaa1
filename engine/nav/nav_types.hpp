// Registers the navigation folder's component types with the type registry.
#pragma once

namespace engine {
// NavMeshSurface, NavMeshWalkable, NavMeshAgent and NavMeshObstacle, under those names.
void registerNavTypes();
}  // namespace engine
