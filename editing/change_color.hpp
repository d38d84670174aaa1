// ChangeColor: keeps the thing it sits on — a renderer's material slot, a camera's background or a light —
// in the colour of a source, every frame: the colour-picker widget on `ColorPicker`, or an eyedropper.
// Its save button writes the latest picker's colour into a chosen material.
#pragma once

#include <memory>

#include "editing/object_palette.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/material.hpp"
#include "packages/colorpicker/color_picker_ui.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace editing {

class ChangeColor : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ColorPicker;
    int MaterialIndex = 0;

private:
    engine::Ref<colorpicker::ColorPickerUI> ColorPickerToUse;

public:
    engine::Ref<ObjectPalette> ObjectPaletteToUse;

private:
    bool isCamera = false;
    bool isLight = false;

public:
    std::shared_ptr<engine::Material> mat1;

    void savebutton();

    void start() override;
    void update() override;

    static void describe(engine::TypeInfo<ChangeColor>& t);

private:
    bool showsMaterial() const;
    // Paints material slot `MaterialIndex` of this object's renderer.
    void paintMaterial(engine::Color c);
    void followPicker(engine::Color c);
    void followPalette(engine::Color c);
};

}  // namespace editing
