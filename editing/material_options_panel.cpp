// Following the gizmo's shape, and applying or undoing an option across the shape's tag.
#include "editing/material_options_panel.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/renderers.hpp"

namespace editing {

// Shows the material options of the gizmo's current shape and applies or undoes them across its
// tag. update() compares the shape's changer and option count with what was last drawn and calls
// refresh() when they differ. ApplyOption() and RestoreMaterials() look the shape up afresh, then
// reach the renderers through the records from MaterialChanger::TaggedStats().
MaterialChanger* MaterialOptionsPanel::shown() const {
    engine::GameObject* shape = gizmo ? gizmo->Item.get() : nullptr;
    return shape ? shape->getComponent<MaterialChanger>() : nullptr;
}

void MaterialOptionsPanel::update() {
    MaterialChanger* changer = shown();
    const std::size_t count = changer && changer->_Materials ? changer->_Materials->size() : 0;
    // drawn_ forces the first draw: with no shape picked, a null changer and a count of 0 already
    // equal the initial fields, and the heading would never be set.
    if (drawn_ && shown_ == changer && shownCount_ == count) return;
    refresh(changer);
}

void MaterialOptionsPanel::refresh(MaterialChanger* changer) {
    shown_ = changer;
    shownCount_ = changer && changer->_Materials ? changer->_Materials->size() : 0;
    drawn_ = true;
    if (engine::Text* heading = title.get())
        heading->setText(changer ? "Materials for " + changer->gameObject().tag() + " shapes"
                                 : "Materials: pick a shape that has options");
    for (std::size_t i = 0; i < optionButtons.size(); ++i) {
        const auto index = static_cast<std::ptrdiff_t>(i);
        // With five buttons and three options, buttons 0 to 2 show and 3 and 4 are hidden. `used`
        // also implies that changer and its list exist, which the option lookup below relies on.
        const bool used = i < shownCount_;
        if (engine::GameObject* button = optionButtons[index].get()) button->setActive(used);
        engine::Text* label = i < optionLabels.size() ? optionLabels[index].get() : nullptr;
        if (!used || !label) continue;
        const ComplexMaterial& option = (*changer->_Materials)[index];
        label->setText(option._Material ? option._Material->name() : "(empty)");
    }
}

void MaterialOptionsPanel::ApplyOption(int index) {
    MaterialChanger* changer = shown();
    if (!changer || !changer->_Materials || index < 0 || index >= changer->_Materials->length()) return;
    const ComplexMaterial option = (*changer->_Materials)[index];
    if (!option._Material) return;
    for (const auto& stats :
         MaterialChanger::TaggedStats(engine::findGameObjectsWithTag(changer->gameObject().tag()))) {
        engine::MeshRenderer* renderer = stats ? stats->_ObjRenderer.get() : nullptr;
        // Shapes of one tag can have different slot counts: an option for slot 2 skips a renderer
        // with two materials and still changes one with three.
        if (!renderer || option.MaterialIndex >= renderer->sharedMaterials.length()) continue;
        renderer->sharedMaterials[option.MaterialIndex] = option._Material;
    }
}

// Puts back each shape's whole starting list, not just the slot last changed, so all options
// applied since the start are undone together.
void MaterialOptionsPanel::RestoreMaterials() {
    MaterialChanger* changer = shown();
    if (!changer) return;
    for (const auto& stats :
         MaterialChanger::TaggedStats(engine::findGameObjectsWithTag(changer->gameObject().tag())))
        if (engine::MeshRenderer* renderer = stats ? stats->_ObjRenderer.get() : nullptr)
            renderer->sharedMaterials = stats->StartMaterials;
}

void MaterialOptionsPanel::describe(engine::TypeInfo<MaterialOptionsPanel>& t) {
    t.field("gizmo", &MaterialOptionsPanel::gizmo)
        .field("title", &MaterialOptionsPanel::title)
        .field("optionButtons", &MaterialOptionsPanel::optionButtons)
        .field("optionLabels", &MaterialOptionsPanel::optionLabels)
        .method("ApplyOption", &MaterialOptionsPanel::ApplyOption)
        .method("RestoreMaterials", &MaterialOptionsPanel::RestoreMaterials);
}

}  // namespace editing
