// Slider value rules, pointer following and the fill/handle layout.
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.hpp"

namespace engine {

// The table is built on the first call and shared afterwards. The unnamed parameter only picks the
// overload for this enum.
const std::vector<std::pair<std::string_view, SliderDirection>>& enumNames(SliderDirection) {
    static const std::vector<std::pair<std::string_view, SliderDirection>> names = {
        {"LeftToRight", SliderDirection::LeftToRight},
        {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop},
        {"TopToBottom", SliderDirection::TopToBottom}};
    return names;
}

// Measures in screen pixels, the space of the pointer position. For a rect starting at x = 100 and
// 200 wide, a pointer at 150 gives 0.25 left to right and 0.75 right to left; positions outside
// the rect clamp to its ends.
float pointerFraction(const RectTransform& rect, Vector2 screen, SliderDirection direction) {
    Rect r = rect.screenRect();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float length = horizontal ? r.width : r.height;
    // An empty rect, such as a world-space canvas without a camera, gives 0 in every direction
    // instead of dividing by zero.
    if (length <= 0) return 0;
    float f = std::clamp(horizontal ? (screen.x - r.x) / length : (screen.y - r.y) / length, 0.0f, 1.0f);
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    return reversed ? 1 - f : f;
}

float Slider::clamped(float v) const {
    // The bounds are sorted because minValue may be larger than maxValue, while std::clamp needs
    // them in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // Rounding can step past a fractional bound, so clamp again to the whole numbers inside the range.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

// The range fields are public and may change after value_ was stored, so the limits are applied
// again on each read: a stored 8 reads as 5 once maxValue drops to 5.
float Slider::value() const {
    return clamped(value_);
}

// Compares the values after clamping and rounding, so dragging within one whole number or beyond
// an end fires nothing. The value is stored before listeners run.
void Slider::setValue(float v) {
    float before = value();
    value_ = clamped(v);
    if (value_ != before) onValueChanged.invoke(value_);
}

// Equal bounds would divide by zero, so they read 0. Swapped bounds work as well: from 10 to 0,
// the value 2 gives -8 / -10 = 0.8.
float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value() - minValue) / (maxValue - minValue);
}

// A fraction outside 0 to 1 lands beyond the range and is clamped by setValue.
void Slider::setNormalizedValue(float fraction) {
    setValue(minValue + (maxValue - minValue) * fraction);
}

void Slider::follow(const PointerEventData& data) {
    auto* rect = gameObject().getComponent<RectTransform>();
    // Button 0 is the only one that moves the value, and a control that is not interactable
    // ignores the pointer.
    if (!rect || !isInteractable() || data.button != 0) return;
    setNormalizedValue(pointerFraction(*rect, data.position, direction));
}

// The base call records the press for the tint; the value then jumps to the pointer at once.
void Slider::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    follow(data);
}

void Slider::onDrag(PointerEventData& data) {
    follow(data);
}

void Slider::lateUpdate() {
    // The override hides the base version, so the state tint is applied only through this call.
    Selectable::lateUpdate();
    float f = std::clamp(normalizedValue(), 0.0f, 1.0f);
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = horizontal ? 0 : 1;
    // Writes only the coordinate along the slider, leaving the cross-axis anchors as they were set
    // up.
    auto set = [axis](Vector2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    // The fill stretches from the starting end to the value: 0.25 covers 0 to 0.25, or 0.75 to 1
    // when reversed.
    if (RectTransform* fill = fillRect.get()) {
        set(fill->anchorMin, reversed ? 1 - f : 0);
        set(fill->anchorMax, reversed ? 1 : f);
    }
    // Both handle anchors meet at the value, so along the axis the handle's length is its own
    // sizeDelta.
    if (RectTransform* handle = handleRect.get()) {
        set(handle->anchorMin, reversed ? 1 - f : f);
        set(handle->anchorMax, reversed ? 1 - f : f);
    }
}

// The value is registered as the raw member, so writing the field fires no event; value() still
// applies the limits.
void Slider::describe(TypeInfo<Slider>& t) {
    t.base<Selectable>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("value", &Slider::value_)
        .field("direction", &Slider::direction)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("onValueChanged", &Slider::onValueChanged)
        .method("setValue", &Slider::setValue)
        .method("setNormalizedValue", &Slider::setNormalizedValue);
}

}  // namespace engine
