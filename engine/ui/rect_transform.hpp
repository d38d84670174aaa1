// RectTransform: a UI element's rectangle, placed by anchors in its parent's rectangle. It sits next to the
// object's Transform; for screen-space canvases the layout comes from these fields alone (the Transform's
// pose is not applied), for world-space canvases the canvas object's Transform carries the whole canvas.
#pragma once

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

template <class T>
class TypeInfo;
class Canvas;

enum class RectAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    // Fractions of the parent's rectangle that the corners hang from; equal anchors place a fixed-size rect.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The point, as a fraction of this rect, that anchoredPosition places and sizes grow around.
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    // Size beyond the span of the anchors (the whole size when the anchors meet), canvas units.
    Vector2 sizeDelta{100, 100};

    // This rect around its pivot, canvas units: x = -pivot.x * width.
    Rect rect() const;
    // In the canvas's own space (units; origin at the bottom-left of a screen-space canvas).
    Rect canvasRect() const;
    // In screen pixels, origin bottom-left; for world-space canvases, the bounds of the projected corners
    // as the main camera sees them (empty without a camera).
    Rect screenRect() const;
    // The rect this one would have inside a parent rect of `parent` (canvas units).
    Rect placeIn(const Rect& parent) const;

    // Keeps the anchors and sets sizeDelta so that the rect is `size` units along `axis`.
    void setSizeWithCurrentAnchors(RectAxis axis, float size);
    void setSize(Vector2 size);
    Vector2 size() const { return rect().size(); }

    // The root canvas this element belongs to, or nullptr when it is not under one.
    Canvas* rootCanvas() const;

    static void describe(TypeInfo<RectTransform>& t);

private:
    Rect parentCanvasRect() const;
};

}  // namespace engine
