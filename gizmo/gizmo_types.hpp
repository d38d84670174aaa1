// Registers the gizmo's components with the type registry, so scenes can carry and bind them.
#pragma once

namespace gizmo {

void registerGizmoTypes();

}  // namespace gizmo
