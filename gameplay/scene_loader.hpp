// SceneLoader: a button target that loads a scene of the build list, for screens that only lead on to
// another scene.
#pragma once

#include "engine/core/component.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class SceneLoader : public engine::Behaviour {
public:
    void LoadSceneByIndex(int buildIndex);

    static void describe(engine::TypeInfo<SceneLoader>& t);
};

}  // namespace gameplay
