// Reaching a component that the scene must have put on an object: a missing one is a scene-building
// error, reported by the engine like an empty reference, never a crash.
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"

namespace gameplay {

template <class T>
T& requiredComponent(const engine::GameObject& object) {
    return *engine::Ref<T>(object.getComponent<T>());
}

}  // namespace gameplay
