// Button clicks from the pointer and from its key.
#include "engine/ui/button.hpp"

#include "engine/input/input.hpp"

namespace engine {

void Button::press() {
    if (isInteractable()) onClick.invoke();
}

void Button::onPointerClick(PointerEventData& data) {
    if (data.button == 0) press();
}

void Button::update() {
    if (key != KeyCode::None && Input::getKeyDown(key)) press();
}

void Button::describe(TypeInfo<Button>& t) {
    t.base<Selectable>()
        .field("onClick", &Button::onClick)
        .field("key", &Button::key)
        .method("press", &Button::press);
}

}  // namespace engine
