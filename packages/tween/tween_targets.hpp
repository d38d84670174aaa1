// Which Graphics a fade and a hide act on, shared by the animation and its visual manager.
#pragma once

#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/ui/graphic.hpp"

namespace tween {

// The object's own Graphics when it has any, else every Graphic below it (inactive ones too, so a child
// shown later does not pop in at full alpha).
inline std::vector<engine::Graphic*> fadedGraphics(const engine::GameObject& object) {
    std::vector<engine::Graphic*> own = object.getComponents<engine::Graphic>();
    if (!own.empty()) return own;
    return object.getComponentsInChildren<engine::Graphic>(true);
}

}  // namespace tween
