// TransformAction: the translate state — picks an axis arrow or plane square under the pointer, drags the
// target along it and draws the arrows and squares.
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/math/math.hpp"
#include "gizmo/gizmo_state.hpp"

namespace gizmo {

class StatePatternGizmo;

class TransformAction : public IGizmoState {
public:
    explicit TransformAction(StatePatternGizmo& State);

    void AttachTarget(engine::GameObject& target) override;
    void RenderState() override;
    void RenderGizmos();

    engine::Ref<engine::GameObject> Item;

private:
    // Hover and drag of the handles picked on hitX, hitY and hitZ.
    void X();
    void Y();
    void Z();
    void handles(int first, engine::Vector3 p);

    engine::Ref<StatePatternGizmo> _gizmo;
    float SelectedSencsitivity = 0.1f;
    engine::Vector3 MouseDown{0, 0, 0};
    engine::Vector3 Drag{0, 0, 0};
};

}  // namespace gizmo
