// Registration of the physics pointer component.
#include "engine/physics/pointer/physics_pointer_types.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/physics/pointer/physics_raycaster.hpp"

namespace engine {

void registerPhysicsPointerTypes() {
    TypeRegistry::instance().add<PhysicsRaycaster>("PhysicsRaycaster");
}

}  // namespace engine
