// UILightsController: the menu's quick start light, red, yellow and green half a second apart, with the
// menu car's animation switched on at the start and again at green.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class UILightsController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> redLight, yellowLight, greenLight;
    engine::Ref<engine::GameObject> car;

    void onEnable() override;
    void RedLightActive();
    void YellowLightActive();
    void GreenLightActive();

    static void describe(engine::TypeInfo<UILightsController>& t);
};

}  // namespace gameplay
