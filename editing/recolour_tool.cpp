// Moving the one ChangeColor between targets and sources. A new target starts the source at the target's
// own colour, so choosing what to recolour changes nothing until a colour is picked.
#include "editing/recolour_tool.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderers.hpp"
#include "packages/colorpicker/color_picker_ui.hpp"

namespace editing {
namespace {

// The colour the target shows now: its background, its light's colour or its first material's colour.
engine::Color presentColour(engine::GameObject& target) {
    if (auto* camera = target.getComponent<engine::Camera>()) return camera->backgroundColor;
    if (auto* lamp = target.getComponent<engine::Light>()) return lamp->color;
    if (auto* renderer = target.getComponent<engine::MeshRenderer>())
        if (auto material = renderer->sharedMaterial()) return material->color();
    return engine::Color::white();
}

}  // namespace

void RecolourTool::start() {
    if (palette) palette->setEnabled(false);
    show();
}

void RecolourTool::RecolourShape() {
    engine::GameObject* shape = gizmo ? gizmo->Item.get() : nullptr;
    // Before the first selection the gizmo holds its own camera, which is no shape.
    if (shape && shape == &gizmo->gameObject()) shape = nullptr;
    recolour(shape);
}

void RecolourTool::RecolourBackground() {
    recolour(background.get());
}

void RecolourTool::RecolourLight() {
    recolour(light.get());
}

void RecolourTool::UsePicker() {
    eyedropper_ = false;
    recolour(target_.get());
}

void RecolourTool::UseEyedropper() {
    eyedropper_ = true;
    recolour(target_.get());
}

void RecolourTool::StopRecolouring() {
    recolour(nullptr);
}

void RecolourTool::recolour(engine::GameObject* target) {
    if (ChangeColor* old = changer_.get()) engine::destroy(*old);
    changer_ = nullptr;
    target_ = target;
    if (palette) palette->setEnabled(eyedropper_);
    if (target) {
        const engine::Color now = presentColour(*target);
        ChangeColor& changer = target->addComponent<ChangeColor>();
        if (eyedropper_ && palette) {
            palette->value = now;
            changer.ObjectPaletteToUse = palette;
        } else {
            if (auto* widget = picker ? picker->getComponent<colorpicker::ColorPickerUI>() : nullptr)
                widget->setColor({now.r, now.g, now.b, 1});
            changer.ColorPicker = picker;
        }
        changer_ = &changer;
    }
    show();
}

void RecolourTool::show() {
    engine::Text* label = status.get();
    if (!label) return;
    const std::string source = eyedropper_ ? "the eyedropper" : "the picker";
    label->setText(target_ ? target_->name() + " follows " + source : "Choose what to recolour");
}

void RecolourTool::describe(engine::TypeInfo<RecolourTool>& t) {
    t.field("gizmo", &RecolourTool::gizmo)
        .field("picker", &RecolourTool::picker)
        .field("palette", &RecolourTool::palette)
        .field("background", &RecolourTool::background)
        .field("light", &RecolourTool::light)
        .field("status", &RecolourTool::status)
        .method("RecolourShape", &RecolourTool::RecolourShape)
        .method("RecolourBackground", &RecolourTool::RecolourBackground)
        .method("RecolourLight", &RecolourTool::RecolourLight)
        .method("UsePicker", &RecolourTool::UsePicker)
        .method("UseEyedropper", &RecolourTool::UseEyedropper)
        .method("StopRecolouring", &RecolourTool::StopRecolouring);
}

}  // namespace editing
