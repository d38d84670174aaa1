// Slider: a value between minValue and maxValue set by dragging along the control; its fill and handle
// rects follow the value. The value is always clamped to the range (and whole when wholeNumbers is set).
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_binding.hpp"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
const std::vector<std::pair<std::string_view, SliderDirection>>& enumNames(SliderDirection);

// Where along a control's rect the pointer is, 0..1 in `direction`.
float pointerFraction(const RectTransform& rect, Vector2 screen, SliderDirection direction);

class Slider : public Selectable, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UiEvent<ArgKind::Float> onValueChanged;

    float value() const;
    // Clamps (and rounds), then fires onValueChanged when the value changed.
    void setValue(float value);
    void setValueWithoutNotify(float value) { value_ = clamped(value); }
    float normalizedValue() const;
    void setNormalizedValue(float fraction);

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    bool useDragThreshold() const override { return false; }
    void lateUpdate() override;

    static void describe(TypeInfo<Slider>& t);

private:
    float clamped(float v) const;
    void follow(const PointerEventData& data);
    float value_ = 0;
};

}  // namespace engine
