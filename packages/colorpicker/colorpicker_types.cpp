// Registration of the colour picker, its pointer areas and the component that paints with it.
#include "packages/colorpicker/colorpicker_types.hpp"

#include "engine/core/type_registry.hpp"
#include "packages/colorpicker/color_picker_area.hpp"
#include "packages/colorpicker/color_picker_paint.hpp"
#include "packages/colorpicker/color_picker_ui.hpp"

namespace colorpicker {

void registerColorPickerTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<ColorPickerUI>("ColorPickerUI");
    r.add<ColorPickerArea>("ColorPickerArea");
    r.add<ColorPickerPaint>("ColorPickerPaint");
}

}  // namespace colorpicker
