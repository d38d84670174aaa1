// ScaleAction: the scale state — picks a boxed axis or corner triangle under the pointer, sets the target's
// local scale from the scale at the grab plus the pointer's offset, and draws the handles.
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/math/math.hpp"
#include "gizmo/gizmo_state.hpp"

namespace gizmo {

class StatePatternGizmo;

class ScaleAction : public IGizmoState {
public:
    explicit ScaleAction(StatePatternGizmo& State);

    void AttachTarget(engine::GameObject& target) override;
    void RenderState() override;
    void CheckType();

    engine::Ref<engine::GameObject> Item;

private:
    // Drag of the handles picked on hitX, hitY and hitZ.
    void X();
    void Y();
    void Z();
    void drag(int first);
    void RenderGizmos();

    engine::Ref<StatePatternGizmo> _gizmo;
    float SelectedSencsitivity = 0.1f;
    engine::Vector3 MouseDown{0, 0, 0};
};

}  // namespace gizmo
