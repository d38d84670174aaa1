// SceneLoader: the stand-in menu's button target: it stores the chosen game mode under "ModeNo", as the
// mode panel will, and opens the gameplay scene, which acts on that mode.
#pragma once

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class SceneLoader : public engine::Behaviour {
public:
    // 1 runs the numbered driving tests, 3 the open world.
    void PlayMode(int mode);

    static void describe(engine::TypeInfo<SceneLoader>& t);
};

}  // namespace gameplay
