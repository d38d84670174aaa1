// The gizmo's registered component types.
#include "gizmo/gizmo_types.hpp"

#include "engine/core/type_registry.hpp"
#include "gizmo/gizmo_selection.hpp"
#include "gizmo/load_level.hpp"
#include "gizmo/state_pattern_gizmo.hpp"

namespace gizmo {

// Gives each component type its registry name as a string separate from the class name, so
// renaming a class leaves the registered name unchanged.
void registerGizmoTypes() {
    auto& registry = engine::TypeRegistry::instance();
    registry.add<StatePatternGizmo>("StatePatternGizmo");
    registry.add<GizmoSelection>("GizmoSelection");
    registry.add<LoadLevel>("LoadLevel");
}

}  // namespace gizmo
