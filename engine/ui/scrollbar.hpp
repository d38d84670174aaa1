// Scrollbar: a handle of `size` (fraction of the track) at `value` (0..1) along its track, dragged by the
// pointer; a scroll view drives and follows it.
#pragma once

#include "engine/ui/slider.hpp"

namespace engine {

class Scrollbar : public Selectable, public IDragHandler {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> handleRect;
    // 0: continuous; otherwise the value snaps to that many evenly spaced positions.
    int numberOfSteps = 0;
    UiEvent<ArgKind::Float> onValueChanged;

    float value() const;
    void setValue(float value);  // clamped to 0..1; fires onValueChanged when it changed
    void setValueWithoutNotify(float value) { value_ = clamped(value); }
    float size() const;
    void setSize(float size);  // clamped to 0..1

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    bool useDragThreshold() const override { return false; }
    void lateUpdate() override;

    static void describe(TypeInfo<Scrollbar>& t);

private:
    float clamped(float v) const;
    void follow(const PointerEventData& data);
    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace engine
