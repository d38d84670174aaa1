// Registration of the physics component types.
#include "engine/physics/physics_types.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

// Puts the rigidbody and the four collider component types into the one shared type registry, each
// under a name string that equals its C++ class name.
void registerPhysicsTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<Rigidbody>("Rigidbody");
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<CapsuleCollider>("CapsuleCollider");
    registry.add<MeshCollider>("MeshCollider");
}

}  // namespace engine
