// Forwarding the pointer to the picker; an area whose picker the scene left empty is a scene-building error.
#include "packages/colorpicker/color_picker_area.hpp"

#include "engine/core/type_registry.hpp"

namespace colorpicker {

void ColorPickerArea::onPointerDown(engine::PointerEventData& data) {
    if (data.button == 0) picker->pick(part, data.position);
}

void ColorPickerArea::onDrag(engine::PointerEventData& data) {
    if (data.button == 0) picker->pick(part, data.position);
}

void ColorPickerArea::describe(engine::TypeInfo<ColorPickerArea>& t) {
    t.field("picker", &ColorPickerArea::picker).field("part", &ColorPickerArea::part);
}

}  // namespace colorpicker
