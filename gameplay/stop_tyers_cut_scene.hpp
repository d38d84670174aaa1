// StopTyersCutScene: stops the tween animation of its own object after a set number of seconds.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class StopTyersCutScene : public engine::Behaviour {
public:
    int number = 10;  // whole seconds

    void start() override;
    void StopTyperAnim();

    static void describe(engine::TypeInfo<StopTyersCutScene>& t);
};

}  // namespace gameplay
