// ScrollRect: a scroll view. Its content moves inside the viewport (the view's own rect when none is set)
// by dragging or by the wheel, stays within the viewport's bounds, is clipped to it, and drives the
// scrollbars given to it (and follows them when they are dragged).
#pragma once

#include "engine/ui/pointer_events.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scrollbar.hpp"

namespace engine {

class ScrollRect : public Behaviour, public IDragHandler, public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 20;  // canvas units per wheel step
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    // 0 = left / bottom, 1 = right / top; content no larger than the view reads 0 across and 1 up.
    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float position);
    void setVerticalNormalizedPosition(float position);
    // Moves the content by `units` canvas units on the enabled axes, then keeps it in bounds.
    void scrollBy(Vector2 units);

    void onDrag(PointerEventData& data) override;
    void onScroll(PointerEventData& data) override;
    void lateUpdate() override;

    static void describe(TypeInfo<ScrollRect>& t);

private:
    Rect viewRect() const;
    void keepInBounds();
    void syncScrollbars();
    float lastHorizontalBar_ = -1;
    float lastVerticalBar_ = -1;
};

}  // namespace engine
