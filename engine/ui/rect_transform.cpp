// Anchor layout, computed on demand from the parent chain so values read right after a change are current.
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

// Turns the anchors into a span inside the parent, then sizes and positions this rect around its
// pivot. In a parent of {0, 0, 800, 600}, with anchors and pivot at 0.5, anchoredPosition (10, 0)
// and sizeDelta (100, 100), the span is empty at (400, 300), the pivot lands on (410, 300) and the
// result is {360, 250, 100, 100}.
Rect RectTransform::placeIn(const Rect& parent) const {
    Vector2 lo{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vector2 hi{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    Vector2 span = hi - lo;
    // With separated anchors sizeDelta is a difference and may be negative: anchors 0 to 1 and a
    // sizeDelta of -20 give the parent's length less 20.
    Vector2 size = span + sizeDelta;
    Vector2 pivotAt{lo.x + span.x * pivot.x + anchoredPosition.x,
                    lo.y + span.y * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    Rect r = canvasRect();
    return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

// Looks at the direct parent only. A parent without a RectTransform yields an empty rect at the
// origin, so the anchors then contribute neither offset nor span.
Rect RectTransform::parentCanvasRect() const {
    Transform* parent = transform().parent();
    if (!parent) return {};
    if (auto* rt = parent->gameObject().getComponent<RectTransform>()) return rt->canvasRect();
    return {};
}

Rect RectTransform::canvasRect() const {
    // The root canvas ends the recursion up the parent chain. Its rect comes from the canvas, so
    // its own anchors and sizeDelta play no part here.
    if (auto* canvas = gameObject().getComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return canvas->rootRect();
    return placeIn(parentCanvasRect());
}

Rect RectTransform::screenRect() const {
    Canvas* canvas = rootCanvas();
    Rect r = canvasRect();
    // Without a canvas there is no scale to apply, so the rect is returned in canvas units.
    if (!canvas) return r;
    if (canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
        float s = canvas->scaleFactor();
        return {r.x * s, r.y * s, r.width * s, r.height * s};
    }
    Camera* camera = Camera::main();
    if (!camera) return {};
    const Transform& t = canvas->transform();
    // Starts inside out, so the first projected corner replaces both bounds.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // All four corners are projected because a rotated canvas or a perspective view can make any
    // of them the extreme one.
    for (Vector2 corner : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()},
                           Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()}}) {
        Vector3 p = camera->worldToScreenPoint(t.transformPoint({corner.x, corner.y, 0}));
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Solves the size rule of placeIn for sizeDelta: in a parent 800 wide with anchors 0 to 1, a size
// of 300 stores -500.
void RectTransform::setSizeWithCurrentAnchors(RectAxis axis, float size) {
    Rect parent = parentCanvasRect();
    if (axis == RectAxis::Horizontal)
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
}

void RectTransform::setSize(Vector2 size) {
    setSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
    setSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
}

// Walks to the top without stopping at the first match, so the outermost canvas wins over nested
// ones.
Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

void RectTransform::describe(TypeInfo<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
