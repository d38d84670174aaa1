// Scroll view movement, bounds and scrollbar coupling.
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>

#include "engine/core/type_registry.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

// The rect is in canvas space, like the content's canvasRect, so the edges of the two can be
// subtracted directly.
Rect ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v->canvasRect();
    if (auto* own = gameObject().getComponent<RectTransform>()) return own->canvasRect();
    return {};
}

// The share of the hidden width that lies left of the view. With a view from 0 to 200 and content
// 500 wide starting at -150, this is 150 / 300 = 0.5.
float ScrollRect::horizontalNormalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return 0;
    Rect view = viewRect(), r = c->canvasRect();
    // Besides giving fitting content a fixed answer, this keeps the divisor below above zero.
    if (r.width <= view.width) return 0;
    return std::clamp((view.xMin() - r.xMin()) / (r.width - view.width), 0.0f, 1.0f);
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content.get();
    if (!c) return 1;
    Rect view = viewRect(), r = c->canvasRect();
    // Fitting content reads 1 because keepInBounds aligns it with the top of the view.
    if (r.height <= view.height) return 1;
    return std::clamp((view.yMin() - r.yMin()) / (r.height - view.height), 0.0f, 1.0f);
}

void ScrollRect::setHorizontalNormalizedPosition(float position) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = viewRect(), r = c->canvasRect();
    if (r.width <= view.width) return;
    // The inverse of the getter: position 0.5 with a view from 0 to 200 and content 500 wide puts
    // the left edge at 0 - 0.5 * 300 = -150.
    float target = view.xMin() - std::clamp(position, 0.0f, 1.0f) * (r.width - view.width);
    // Moves by the difference instead of assigning the target, because anchoredPosition is
    // relative to the anchors while the target is in canvas space. placeIn adds anchoredPosition
    // unscaled, so the rect shifts by the same amount.
    c->anchoredPosition.x += target - r.xMin();
}

void ScrollRect::setVerticalNormalizedPosition(float position) {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = viewRect(), r = c->canvasRect();
    if (r.height <= view.height) return;
    float target = view.yMin() - std::clamp(position, 0.0f, 1.0f) * (r.height - view.height);
    c->anchoredPosition.y += target - r.yMin();
}

// Positive units move the content right and up, which shows more of its left and bottom parts.
void ScrollRect::scrollBy(Vector2 units) {
    RectTransform* c = content.get();
    if (!c) return;
    if (horizontal) c->anchoredPosition.x += units.x;
    if (vertical) c->anchoredPosition.y += units.y;
    keepInBounds();
}

void ScrollRect::keepInBounds() {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = viewRect(), r = c->canvasRect();
    if (horizontal) {
        // Fitting content is held at the left edge; larger content is moved only when it leaves a
        // gap. In a view from 0 to 200, content from 20 to 520 shifts by -20, and content from
        // -350 to 150 shifts by 50.
        float shift = r.width <= view.width    ? view.xMin() - r.xMin()
                      : r.xMin() > view.xMin() ? view.xMin() - r.xMin()
                      : r.xMax() < view.xMax() ? view.xMax() - r.xMax()
                                               : 0;
        c->anchoredPosition.x += shift;
    }
    if (vertical) {
        // The top edge is tested first here, so fitting content rests against the top rather than
        // the bottom.
        float shift = r.height <= view.height  ? view.yMax() - r.yMax()
                      : r.yMax() < view.yMax() ? view.yMax() - r.yMax()
                      : r.yMin() > view.yMin() ? view.yMin() - r.yMin()
                                               : 0;
        c->anchoredPosition.y += shift;
    }
}

void ScrollRect::onDrag(PointerEventData& data) {
    if (data.button != 0) return;
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    // The pointer delta is divided by the canvas scale so the content keeps pace with the pointer:
    // at scale 2, a delta of 10 moves it 5 units.
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    scrollBy(data.delta / scale);
}

void ScrollRect::onScroll(PointerEventData& data) {
    // The wheel moves along the vertical axis, or across when that is the only one.
    float units = data.scrollDelta.y * scrollSensitivity;
    // The signs differ by axis: a positive wheel step moves the content down, towards its top end,
    // or right, towards its left end.
    scrollBy(vertical ? Vector2{0, -units} : Vector2{units, 0});
}

// Works in both directions. A bar whose value differs from the one stored at the last sync was
// moved from outside, so the content follows it first; then the bar is rewritten from the
// content's position.
void ScrollRect::syncScrollbars() {
    RectTransform* c = content.get();
    if (!c) return;
    Rect view = viewRect(), r = c->canvasRect();
    if (Scrollbar* bar = horizontalScrollbar.get()) {
        // The stored value starts at -1, outside the bar's 0 to 1 range, so on the first sync the
        // content sets the bar and not the reverse.
        if (lastHorizontalBar_ >= 0 && bar->value() != lastHorizontalBar_)
            setHorizontalNormalizedPosition(bar->value());
        // A view of 200 over content of 500 gives a handle of 0.4; setSize limits ratios above 1
        // for content smaller than the view.
        bar->setSize(r.width > 0 ? view.width / r.width : 1);
        bar->setValue(horizontalNormalizedPosition());
        // Reads the value back because the bar may snap it to a step. Storing the unsnapped
        // position would look like an outside move on the next sync and drag the content to the
        // step.
        lastHorizontalBar_ = bar->value();
    }
    if (Scrollbar* bar = verticalScrollbar.get()) {
        if (lastVerticalBar_ >= 0 && bar->value() != lastVerticalBar_)
            setVerticalNormalizedPosition(bar->value());
        bar->setSize(r.height > 0 ? view.height / r.height : 1);
        bar->setValue(verticalNormalizedPosition());
        lastVerticalBar_ = bar->value();
    }
}

// Bounds come first so that the bars are synced with the corrected position, including after the
// content or view changed size.
void ScrollRect::lateUpdate() {
    keepInBounds();
    syncScrollbars();
}

void ScrollRect::describe(TypeInfo<ScrollRect>& t) {
    t.require<RectTransform>()
        .field("content", &ScrollRect::content)
        .field("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical)
        .field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .method("setHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition)
        .method("setVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition);
}

}  // namespace engine
