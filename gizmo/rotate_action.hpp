// RotateAction: the rotate state — continues the drag of the ring the button holds, picks the ring under
// the pointer on its camera-facing half and has the rings drawn.
#pragma once

#include "engine/core/game_object.hpp"
#include "engine/math/math.hpp"
#include "gizmo/gizmo_state.hpp"

namespace gizmo {

class StatePatternGizmo;

// The sign rule of a ring drag: d signed by whether a2 lies within the half turn that follows a1 (angles
// in [0, 2pi], wrapping past 2pi).
float signedRingTurn(float a1, float a2, float d);

class RotateAction : public IGizmoState {
public:
    explicit RotateAction(StatePatternGizmo& State);

    void AttachTarget(engine::GameObject& target) override;
    void RenderState() override;
    void CheckType();

    engine::Ref<engine::GameObject> Item;

private:
    void RotationX();
    void RotationY();
    void RotationZ();
    // One ring's drag step: `ring` 0, 1, 2 for X, Y, Z.
    void dragRing(int ring);
    float SnapDot(float dot, float x, float y);
    void RotateItem(bool OnX, bool OnY, bool OnZ, float angledeta);

    engine::Ref<StatePatternGizmo> _gizmo;
    float rotaCal = 0;
    engine::Vector3 MouseDown{0, 0, 0};
    engine::Vector3 Drag{0, 0, 0};
    float Max = 0;
    float Min = 0;
};

}  // namespace gizmo
