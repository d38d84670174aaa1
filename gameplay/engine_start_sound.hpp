// EngineStartSound: a sound object that hides itself a set number of seconds after it first runs.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class EngineStartSound : public engine::Behaviour {
public:
    int off = 0;  // whole seconds

    void start() override;
    void offSound();

    static void describe(engine::TypeInfo<EngineStartSound>& t);
};

}  // namespace gameplay
