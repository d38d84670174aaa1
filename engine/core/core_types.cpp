// Registration of the core's own component types.
#include "engine/core/core_types.hpp"

#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

void registerCoreTypes() {
    TypeRegistry::instance().add<Transform>("Transform");
}

}  // namespace engine
