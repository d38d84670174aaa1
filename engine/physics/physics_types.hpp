// Registers the physics folder's component types with the type registry.
#pragma once

namespace engine {
// Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and MeshCollider, under those names.
void registerPhysicsTypes();
}  // namespace engine
