// Registers the render folder's component types with the type registry.
#pragma once

namespace engine {
// Camera, MeshFilter, MeshRenderer and Light, under those names.
void registerRenderTypes();
}  // namespace engine
