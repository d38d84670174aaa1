// StopCutScene: a cut-scene at the start of a test. It hides the driving view behind the cut-scene camera
// and, after its length, hands over to the player car and the driving view, once per scene load.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class StopCutScene : public engine::Behaviour {
public:
    int stopCutsceneTimer = 0;  // whole seconds

    void start() override;
    void EndCutScene();

    static void describe(engine::TypeInfo<StopCutScene>& t);
};

}  // namespace gameplay
