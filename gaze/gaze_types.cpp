// The gaze input's registered component types.
#include "gaze/gaze_types.hpp"

#include "engine/core/type_registry.hpp"
#include "gaze/vr_event_system.hpp"
#include "gaze/vr_interactive_item.hpp"

namespace GazeInput {

void registerGazeTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<VRInteractiveItem>("VRInteractiveItem");
    registry.add<VREventSystem>("VREventSystem");
}

}  // namespace GazeInput
