// Registration of the cinematic camera brain.
#include "packages/cinematic/cinematic_types.hpp"

#include "engine/core/type_registry.hpp"
#include "packages/cinematic/cinematic_brain.hpp"

namespace cinematic {

void registerCinematicTypes() {
    engine::TypeRegistry::instance().add<CinematicBrain>("CinematicBrain");
}

}  // namespace cinematic
