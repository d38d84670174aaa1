// StatePatternGizmo: the transform gizmo controller on the camera object. It owns the target, the tuning
// values, the hit-test planes and gizmo-space hit points, the handle size, the keyboard bindings and the
// handle renderer, and forwards the drawing step to the current translate, rotate or scale state.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "gizmo/draw_action.hpp"
#include "gizmo/rotate_action.hpp"
#include "gizmo/scale_action.hpp"
#include "gizmo/transform_action.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gizmo {

class StatePatternGizmo : public engine::Behaviour {
public:
    // Handles; each axis can be picked on either plane that contains it, the "2" values on the second one.
    enum class MOVETYPE : std::int32_t {
        NONE,
        X,
        X2,
        Y,
        Y2,
        Z,
        Z2,
        XZ,
        YZ,
        XY,
        RX,
        RY,
        RZ,
        TX,
        TY,
        TZ,
        TX2,
        TY2,
        TZ2,
        TXY,
        TXZ,
        TYZ,
    };
    friend const std::vector<std::pair<std::string_view, MOVETYPE>>& enumNames(MOVETYPE);

    StatePatternGizmo();

    float Spread = 0.5f;
    float Sencsitivity = 1;
    int RotationSpeed = 40;
    bool NeedContactToTurn = true;
    bool FullcircleGizmo = false;
    engine::Color SelectedColor{1, 1, 0, 0.5f};
    bool GlobalLocation = false;
    float MovementUnit = 1;
    float RotationUnit = 25;
    float ScaleUnit = 1;
    float ScaleMultiplier = 1;
    engine::KeyCode TransformationOption = engine::KeyCode::Alpha1;
    engine::KeyCode RotationOption = engine::KeyCode::Alpha2;
    engine::KeyCode ScaleOption = engine::KeyCode::Alpha3;
    engine::KeyCode ToggleContactToTurn = engine::KeyCode::Q;
    engine::KeyCode ToggleFullCirlce = engine::KeyCode::C;

private:
    engine::Plane planeXZ;
    engine::Plane planeYZ;
    engine::Plane planeXY;
    float enterX = 0;
    float enterY = 0;
    float enterZ = 0;

public:
    engine::Ref<engine::GameObject> Item;
    MOVETYPE SelectedType = MOVETYPE::NONE;
    // One of the three states below, which this controller owns for its whole life.
    IGizmoState* currentState = nullptr;
    TransformAction transformAction;
    RotateAction rotateAction;
    ScaleAction scaleAction;
    float distanceMovement = 0;
    float SetSpread = 0;
    engine::Vector3 CurrentScale{0, 0, 0};
    engine::Vector3 hitX{0, 0, 0};
    engine::Vector3 hitY{0, 0, 0};
    engine::Vector3 hitZ{0, 0, 0};
    // hitX, hitY or hitZ for plane 0, 1 or 2: the handle tables are laid out plane by plane.
    engine::Vector3 hitOn(int plane) const { return plane == 0 ? hitX : plane == 1 ? hitY : hitZ; }
    engine::Matrix4x4 rotationMatrix;
    float rlensX = 0;
    float rlensY = 0;
    float rlensZ = 0;
    DrawAction _Draw;
    engine::Ref<engine::Camera> cam;
    std::shared_ptr<engine::Material> lineMaterial;
    engine::Matrix4x4 locklocalToWorldMatrix;
    float StartSencsitivity = 0;
    bool SecondAction = false;
    bool ObjectSelected = false;
    engine::Vector3 matScal{1, 1, 1};

private:
    float TimerdelayForArrows = 0.3f;
    float TimerForArrows = 0.3f;

public:
    void setTransform();
    void setRotation();
    void setScale();

    void awake() override;
    void start() override;
    void update() override;
    void lateUpdate() override;
    void onPostRender(engine::Camera& camera) override;

    // The running arrow-key repeat timer, for checks of the shared repeat.
    float arrowTimer() const { return TimerForArrows; }
    // The three hit-test planes, XZ, XY, YZ, as the last frame step built them.
    engine::Plane plane(int which) const { return which == 0 ? planeXZ : which == 1 ? planeXY : planeYZ; }

    static void describe(engine::TypeInfo<StatePatternGizmo>& t);

private:
    void switchState(IGizmoState& state);
    void keyBindings(engine::Transform& target);
    void arrowStep(engine::Transform& target, int arrow);
    void planesAndHits(engine::Transform& target);
};

}  // namespace gizmo
