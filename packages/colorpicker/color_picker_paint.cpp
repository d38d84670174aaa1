// The renderer's own copy, so the material asset that other cars share keeps its colour.
#include "packages/colorpicker/color_picker_paint.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/renderers.hpp"

namespace colorpicker {

void ColorPickerPaint::Apply() {
    auto* renderer = gameObject().getComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::log::warning("ColorPickerPaint on \"" + gameObject().path() + "\": no MeshRenderer to paint");
        return;
    }
    renderer->material()->setColor(picker->value);
}

void ColorPickerPaint::describe(engine::TypeInfo<ColorPickerPaint>& t) {
    t.field("picker", &ColorPickerPaint::picker).method("Apply", &ColorPickerPaint::Apply);
}

}  // namespace colorpicker
