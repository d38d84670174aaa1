// The graphic base: a plain coloured rectangle unless a derived type draws something else.
#include "engine/ui/graphic.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void Graphic::populate(UiDrawList& list, const GraphicPlacement& place) const {
    UiQuad q;
    q.rect = place.rect;
    q.color = drawColor();
    q.clip = place.clip;
    list.quads.push_back(std::move(q));
    // Remembers the two inputs of drawColor() that changedSinceDrawn() compares; left out, a
    // recoloured graphic would keep reporting a change and be drawn again each frame.
    drawnColor_ = color;
    drawnTint_ = tint;
}

Color Graphic::drawColor() const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

// Adds the missing component on the spot, so even this const call can change the object, and
// callers have no null to handle.
RectTransform& Graphic::rectTransform() const {
    if (auto* rt = gameObject().getComponent<RectTransform>()) return *rt;
    return gameObject().addComponent<RectTransform>();
}

void Graphic::describe(TypeInfo<Graphic>& t) {
    t.require<RectTransform>()
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
