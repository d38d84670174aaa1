// MaterialOptionsPanel: the editor's material panel. It lists the material options of the shape the gizmo
// last held, one button each, and applies a chosen option to every shape of that shape's tag; Restore puts
// back the materials they started with.
#pragma once

#include <cstddef>

#include "editing/material_changer.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/list.hpp"
#include "engine/ui/text.hpp"
#include "gizmo/state_pattern_gizmo.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace editing {

class MaterialOptionsPanel : public engine::Behaviour {
public:
    engine::Ref<gizmo::StatePatternGizmo> gizmo;
    engine::Ref<engine::Text> title;
    // Option i shows on button i (hidden beyond the options) with its material's name on label i.
    engine::List<engine::Ref<engine::GameObject>> optionButtons;
    engine::List<engine::Ref<engine::Text>> optionLabels;

    void ApplyOption(int index);
    void RestoreMaterials();

    void update() override;

    static void describe(engine::TypeInfo<MaterialOptionsPanel>& t);

private:
    MaterialChanger* shown() const;
    void refresh(MaterialChanger* changer);

    engine::Ref<MaterialChanger> shown_;
    std::size_t shownCount_ = 0;
    bool drawn_ = false;
};

}  // namespace editing
