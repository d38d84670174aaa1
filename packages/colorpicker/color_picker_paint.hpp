// ColorPickerPaint: shows a picker's colour on a model: it paints the first material of the renderer on its
// object, that renderer's own copy, when it starts and whenever it is told the colour changed (bind the
// picker's onValueChanged to Apply).
#pragma once

#include "engine/core/component.hpp"
#include "packages/colorpicker/color_picker_ui.hpp"

namespace colorpicker {

class ColorPickerPaint : public engine::Behaviour {
public:
    engine::Ref<ColorPickerUI> picker;

    void start() override { Apply(); }
    void Apply();

    static void describe(engine::TypeInfo<ColorPickerPaint>& t);
};

}  // namespace colorpicker
