// RecolourTool: the editor's colour panel. It puts one ChangeColor on what the user chose to recolour — the
// shape the gizmo last held, the camera's background or a light — fed by the colour picker or by the
// eyedropper, and says on the panel what is being recoloured.
#pragma once

#include "editing/change_color.hpp"
#include "editing/object_palette.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "gizmo/state_pattern_gizmo.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace editing {

class RecolourTool : public engine::Behaviour {
public:
    engine::Ref<gizmo::StatePatternGizmo> gizmo;
    engine::Ref<engine::GameObject> picker;  // carries the ColorPickerUI
    engine::Ref<ObjectPalette> palette;
    engine::Ref<engine::GameObject> background;  // carries the camera
    engine::Ref<engine::GameObject> light;
    engine::Ref<engine::Text> status;

    void RecolourShape();
    void RecolourBackground();
    void RecolourLight();
    void UsePicker();
    void UseEyedropper();
    void StopRecolouring();

    void start() override;

    static void describe(engine::TypeInfo<RecolourTool>& t);

private:
    void recolour(engine::GameObject* target);
    void show();

    engine::Ref<engine::GameObject> target_;
    engine::Ref<ChangeColor> changer_;
    bool eyedropper_ = false;
};

}  // namespace editing
