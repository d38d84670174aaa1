// Following a picker (only opaque colours) or an eyedropper (any colour), and the save button.
#include "editing/change_color.hpp"

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderers.hpp"

namespace editing {

void ChangeColor::start() {
    if (!ObjectPaletteToUse) {
        ColorPickerToUse = ColorPicker ? ColorPicker->getComponent<colorpicker::ColorPickerUI>() : nullptr;
        if (!ColorPickerToUse)
            engine::log::error("The color picker object assigned to '" + gameObject().name() +
                               "' does not have the 'ColorPickerUI' component.");
    }
    isCamera = getComponent<engine::Camera>() != nullptr;
    isLight = getComponent<engine::Light>() != nullptr;
}

void ChangeColor::update() {
    if (auto* picker = ColorPickerToUse.get()) {
        followPicker(picker->value);
        return;
    }
    if (auto* palette = ObjectPaletteToUse.get()) {
        followPalette(palette->value);
        return;
    }
    engine::log::warning("No 'ColorPickerToUse' or 'ObjectPaletteToUse' was found assigned to '" +
                         gameObject().name() + "'.");
}

bool ChangeColor::showsMaterial() const {
    auto* renderer = getComponent<engine::MeshRenderer>();
    return renderer && renderer->sharedMaterial();
}

void ChangeColor::paintMaterial(engine::Color c) {
    // The renderer's own copies: the material asset other objects share keeps its colour.
    getComponent<engine::MeshRenderer>()->materials()[MaterialIndex]->setColor(c);
}

// A colour that is not fully opaque stops the frame at the first target that tests it.
void ChangeColor::followPicker(engine::Color c) {
    const bool opaque = c.a >= 1;
    if (!isCamera && !isLight && showsMaterial()) {
        if (!opaque) return;
        paintMaterial(c);
    }
    if (isCamera) {
        if (!opaque) return;
        getComponent<engine::Camera>()->backgroundColor = c;
    }
    if (isLight) {
        if (!opaque) return;
        getComponent<engine::Light>()->color = c;
    }
}

void ChangeColor::followPalette(engine::Color c) {
    if (isCamera)
        getComponent<engine::Camera>()->backgroundColor = c;
    else if (!isLight && showsMaterial())
        paintMaterial(c);
    if (isLight) getComponent<engine::Light>()->color = c;
}

void ChangeColor::savebutton() {
    if (!mat1) {
        engine::log::error("ChangeColor on '" + gameObject().name() +
                           "' has no material to save into ('mat1')");
        return;
    }
    const colorpicker::ColorPickerUI* latest = colorpicker::ColorPickerUI::instance.get();
    // "Color" is the material's main colour; with no picker left, the last colour one showed (if any did).
    if (latest)
        mat1->setColor(latest->value);
    else if (auto last = colorpicker::ColorPickerUI::lastValue())
        mat1->setColor(*last);
}

void ChangeColor::describe(engine::TypeInfo<ChangeColor>& t) {
    t.field("ColorPicker", &ChangeColor::ColorPicker)
        .field("MaterialIndex", &ChangeColor::MaterialIndex)
        .field("ObjectPaletteToUse", &ChangeColor::ObjectPaletteToUse)
        .field("mat1", &ChangeColor::mat1)
        .method("savebutton", &ChangeColor::savebutton);
}

}  // namespace editing
