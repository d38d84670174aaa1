// Canvas scaling and the rectangle a root canvas gives its children.
#include "engine/ui/canvas.hpp"

#include "engine/core/screen.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

const std::vector<std::pair<std::string_view, RenderMode>>& enumNames(RenderMode) {
    static const std::vector<std::pair<std::string_view, RenderMode>> names = {
        {"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay}, {"WorldSpace", RenderMode::WorldSpace}};
    return names;
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().getComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    const Canvas* root = this;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) root = c;
    if (root->renderMode == RenderMode::WorldSpace) return 1;
    // A zero or negative reference would divide by zero; such a canvas keeps one unit per pixel.
    return root->referenceHeight > 0 ? static_cast<float>(Screen::height()) / root->referenceHeight : 1.0f;
}

Rect Canvas::rootRect() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) {
        float s = scaleFactor();
        return {0, 0, static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
    }
    const RectTransform& rt = rectTransform();
    Vector2 size = rt.sizeDelta;
    return {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
}

RectTransform& Canvas::rectTransform() const {
    if (auto* rt = gameObject().getComponent<RectTransform>()) return *rt;
    // The type requires one, so only a canvas made by hand without the registry lacks it.
    return gameObject().addComponent<RectTransform>();
}

void Canvas::describe(TypeInfo<Canvas>& t) {
    t.require<RectTransform>()
        .field("renderMode", &Canvas::renderMode)
        .field("referenceHeight", &Canvas::referenceHeight)
        .field("sortOrder", &Canvas::sortOrder)
        .field("overrideSorting", &Canvas::overrideSorting);
}

}  // namespace engine
