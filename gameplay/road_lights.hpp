// RoadLights: one traffic light of the gameplay scene: red for 10 s, yellow for 4 s, then green for good;
// its hurdle blocks the road until green.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class RoadLights : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> redLight, yellowLight, greenLight, hurdle;

    void start() override;
    void OnYellowLight();
    void OnGreenLight();

    static void describe(engine::TypeInfo<RoadLights>& t);
};

}  // namespace gameplay
