// What script commands and hooks address in the running scene: the first live component of a registered type.
#pragma once

#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"

namespace app {

// The first component that is `type` (or derives from it) and alive, on the first object in creation order
// that is alive and active in the hierarchy; nullptr when there is none.
engine::Component* firstLiveComponent(const engine::Scene& scene, const engine::TypeDescriptor& type);

}  // namespace app
