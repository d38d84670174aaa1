// Registers PhysicsRaycaster with the type registry (scenes name it).
#pragma once

namespace engine {

void registerPhysicsPointerTypes();

}  // namespace engine
