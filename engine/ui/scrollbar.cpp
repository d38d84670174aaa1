// Scrollbar value rules and handle layout.
#include "engine/ui/scrollbar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/type_registry.hpp"

namespace engine {

float Scrollbar::clamped(float v) const {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    return v;
}

// Clamps on reading too, since numberOfSteps is public and can change after value_ was stored.
float Scrollbar::value() const {
    return clamped(value_);
}

void Scrollbar::setValue(float v) {
    float before = value();
    value_ = clamped(v);
    // The new value is stored before the event fires, so a listener that calls value() already
    // sees it.
    if (value_ != before) onValueChanged.invoke(value_);
}

float Scrollbar::size() const {
    return std::isfinite(size_) ? std::clamp(size_, 0.0f, 1.0f) : 0.0f;
}

void Scrollbar::setSize(float s) {
    size_ = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
}

void Scrollbar::follow(const PointerEventData& data) {
    auto* rect = gameObject().getComponent<RectTransform>();
    if (!rect || !isInteractable() || data.button != 0) return;
    // The pointer holds the handle's centre, which travels over the track minus the handle's own length.
    float f = pointerFraction(*rect, data.position, direction);
    float travel = 1 - size();
    // With size 0.2, a pointer at 0.5 gives (0.5 - 0.1) / 0.8 = 0.5. Within half a handle of
    // either end the result leaves 0 to 1 and setValue clamps it. A handle that fills the track
    // has no travel, so the value is 0.
    setValue(travel <= 0 ? 0 : (f - size() / 2) / travel);
}

// The base call records the press for the tint; the handle then jumps to the pointer without
// waiting for a drag.
void Scrollbar::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    follow(data);
}

void Scrollbar::onDrag(PointerEventData& data) {
    follow(data);
}

void Scrollbar::lateUpdate() {
    Selectable::lateUpdate();
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // The handle's near edge covers only the free part of the track: value 0.5 with size 0.2 spans
    // 0.4 to 0.6. Reversed directions mirror it, so value 0 spans 0.8 to 1.
    float start = value() * (1 - size());
    if (reversed) start = 1 - size() - start;
    (horizontal ? handle->anchorMin.x : handle->anchorMin.y) = start;
    (horizontal ? handle->anchorMax.x : handle->anchorMax.y) = start + size();
}

// Registers value_ and size_ as members, not through their setters, so the clamping in value() and
// size() also covers what is written to these fields.
void Scrollbar::describe(TypeInfo<Scrollbar>& t) {
    t.base<Selectable>()
        .field("direction", &Scrollbar::direction)
        .field("handleRect", &Scrollbar::handleRect)
        .field("numberOfSteps", &Scrollbar::numberOfSteps)
        .field("value", &Scrollbar::value_)
        .field("size", &Scrollbar::size_)
        .field("onValueChanged", &Scrollbar::onValueChanged)
        .method("setValue", &Scrollbar::setValue)
        .method("setSize", &Scrollbar::setSize);
}

}  // namespace engine
