// What script commands and hooks address in the running scene: the first live component of a registered type,
// or an object by its path from the scene root.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"

namespace app {

// The first component that is `type` (or derives from it) and alive, on the first object in creation order
// that is alive and active in the hierarchy; nullptr when there is none.
engine::Component* firstLiveComponent(const engine::Scene& scene, const engine::TypeDescriptor& type);

// The live object at `path` ("Canvas/Panel/Start"), active or not, as scene files name objects; nullptr with
// `error` naming the first name along the path that is missing.
engine::GameObject* objectAtPath(const engine::Scene& scene, std::string_view path, std::string& error);

// The first alive component on `object` that is `type` (or derives from it), or nullptr.
engine::Component* componentOn(const engine::GameObject& object, const engine::TypeDescriptor& type);

}  // namespace app
