// Button: fires onClick when pressed and released over it, or when its key goes down (so a HUD works from
// the keyboard).
#pragma once

#include "engine/input/key_code.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_binding.hpp"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiAction onClick;
    KeyCode key = KeyCode::None;

    // Fires onClick as a click would, when the button is interactable.
    void press();
    void onPointerClick(PointerEventData& data) override;
    void update() override;

    static void describe(TypeInfo<Button>& t);
};

}  // namespace engine
