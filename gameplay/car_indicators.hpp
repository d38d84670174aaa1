// CarIndicators: a blinking indicator lamp, one second on and one second off without end.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class CarIndicators : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> lightON;

    void start() override;
    void onlight();
    void offLight();
    void ClickBtn();

    static void describe(engine::TypeInfo<CarIndicators>& t);
};

}  // namespace gameplay
