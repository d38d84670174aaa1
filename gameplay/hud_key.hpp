// HudKey: a keyboard key for a HUD button that works only while a player could click the button: it is
// active and interactable and nothing covers its centre. A stack of buttons, each shown by hiding the one
// on top, then keeps its order from the keyboard too.
#pragma once

#include "engine/core/component.hpp"
#include "engine/input/key_code.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class HudKey : public engine::Behaviour {
public:
    engine::KeyCode key = engine::KeyCode::None;

    void update() override;

    static void describe(engine::TypeInfo<HudKey>& t);
};

}  // namespace gameplay
