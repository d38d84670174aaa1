// ColorPickerArea: sits on the square or the hue bar of a ColorPickerUI and hands it the pointer's presses
// and drags there. The picker adds one to each of its parts when the scene has not.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/pointer_events.hpp"
#include "packages/colorpicker/color_picker_ui.hpp"

namespace colorpicker {

class ColorPickerArea : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler {
public:
    engine::Ref<ColorPickerUI> picker;
    ColorPickerPart part = ColorPickerPart::SaturationValue;

    void onPointerDown(engine::PointerEventData& data) override;
    void onDrag(engine::PointerEventData& data) override;
    // The colour follows the pointer from the first pixel, as a slider does.
    bool useDragThreshold() const override { return false; }

    static void describe(engine::TypeInfo<ColorPickerArea>& t);
};

}  // namespace colorpicker
