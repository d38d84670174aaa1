// Selectable state and tint.
#include "engine/ui/selectable.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

// Presses are kept by pointer id, so with several pointers down the control stays pressed until
// the last one is released. Other buttons do not count.
void Selectable::onPointerDown(PointerEventData& data) {
    if (data.button == 0) down_.add(data.pointerId);
}

void Selectable::onPointerUp(PointerEventData& data) {
    if (data.button == 0) down_.remove(data.pointerId);
}

Graphic* Selectable::graphicToTint() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().getComponent<Graphic>();
}

void Selectable::lateUpdate() {
    Graphic* g = graphicToTint();
    if (!g) return;
    // The order sets the precedence: disabled hides every other state, and pressed needs a pointer
    // inside as well. A press dragged off the control falls back to highlighted if selected,
    // otherwise to normal.
    if (!interactable)
        g->tint = disabledColor;
    else if (isPressed() && isPointerInside())
        g->tint = pressedColor;
    else if (isPointerInside() || selected_)
        g->tint = highlightedColor;
    else
        g->tint = normalColor;
}

// Drops the recorded pointers so that stale ids cannot leave the control hovered or pressed when
// it is enabled again. The selection is kept.
void Selectable::onDisable() {
    inside_.clear();
    down_.clear();
    if (Graphic* g = graphicToTint()) g->tint = Color::white();
}

void Selectable::describe(TypeInfo<Selectable>& t) {
    t.require<RectTransform>()
        .field("interactable", &Selectable::interactable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("highlightedColor", &Selectable::highlightedColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .method("setInteractable", &Selectable::setInteractable);
}

}  // namespace engine
