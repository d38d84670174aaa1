// The registration list; each subsystem folder adds its own registration call here.
#include "app/register_types.hpp"

#include "engine/core/core_types.hpp"

namespace app {

void registerAllTypes() {
    engine::registerCoreTypes();
}

}  // namespace app
