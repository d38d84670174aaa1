// Registration of the animator.
#include "engine/anim/anim_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

void registerAnimTypes() {
    TypeRegistry::instance().add<Animator>("Animator");
}

}  // namespace engine
