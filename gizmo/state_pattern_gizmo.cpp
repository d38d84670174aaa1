// The controller's frame: key bindings, hit-test planes and gizmo-space hit points, the scale a right click
// restores, the handle size that follows the camera, and the state switches.
#include "gizmo/state_pattern_gizmo.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/shader.hpp"
#include "gizmo/gizmo_math.hpp"

namespace gizmo {

using engine::Input;
using engine::KeyCode;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// Splits the frame in two: lateUpdate reads keys, turns the mouse ray into points in gizmo space
// and sizes the handles, then onPostRender runs the current state, which uses those results. In
// the translate state this means the target is moved during the drawing step. The two halves share
// rotationMatrix, whose inverse gives the hit points, and SelectedType, which names the held
// handle. Switching state attaches the target to the new state first and refreshes the shared
// values after that.
const std::vector<std::pair<std::string_view, StatePatternGizmo::MOVETYPE>>& enumNames(
    StatePatternGizmo::MOVETYPE) {
    using M = StatePatternGizmo::MOVETYPE;
    static const std::vector<std::pair<std::string_view, M>> names = {
        {"NONE", M::NONE}, {"X", M::X},     {"X2", M::X2},   {"Y", M::Y},     {"Y2", M::Y2},
        {"Z", M::Z},       {"Z2", M::Z2},   {"XZ", M::XZ},   {"YZ", M::YZ},   {"XY", M::XY},
        {"RX", M::RX},     {"RY", M::RY},   {"RZ", M::RZ},   {"TX", M::TX},   {"TY", M::TY},
        {"TZ", M::TZ},     {"TX2", M::TX2}, {"TY2", M::TY2}, {"TZ2", M::TZ2}, {"TXY", M::TXY},
        {"TXZ", M::TXZ},   {"TYZ", M::TYZ},
    };
    return names;
}

// Members are built in declaration order, so the three states receive *this before _Draw and
// lineMaterial exist: their constructors may keep the reference but must not use those members
// through it. currentState is set here so that it is valid before awake or start runs.
StatePatternGizmo::StatePatternGizmo()
    : transformAction(*this),
      rotateAction(*this),
      scaleAction(*this),
      lineMaterial(std::make_shared<engine::Material>(engine::Shader::find("Custom/GizmoShader"))) {
    currentState = &transformAction;
    TimerForArrows = TimerdelayForArrows;
}

void StatePatternGizmo::awake() {
    _Draw._Cam = engine::Camera::main();
    Item = &gameObject();
    CurrentScale = transform().localScale();
}

void StatePatternGizmo::start() {
    cam = engine::Camera::main();
    _Draw.NothingSelected();
    currentState = &transformAction;
    if (engine::GameObject* target = Item.get()) currentState->AttachTarget(*target);
    // keyBindings writes this saved value back to Sencsitivity on each run without a Ctrl press,
    // so a later change to Sencsitivity alone does not last.
    StartSencsitivity = Sencsitivity;
}

// The renderer works from copies of these two flags. keyBindings flips the originals in
// lateUpdate, so a key toggle reaches _Draw with the next update.
void StatePatternGizmo::update() {
    _Draw.FullcircleGizmo = FullcircleGizmo;
    _Draw.Global = GlobalLocation;
}

void StatePatternGizmo::lateUpdate() {
    engine::GameObject* target = Item.get();
    if (!target) {
        // No handle of a vanished target can be under the pointer, so a click elsewhere may deselect.
        SelectedType = MOVETYPE::NONE;
        return;
    }
    engine::Transform& t = target->transform();
    // Keys come before the hit tests so that the planes are built at the position an arrow step
    // has just set and for the state just chosen.
    keyBindings(t);
    planesAndHits(t);
    if (Input::getMouseButtonUp(0)) CurrentScale = t.localScale();
    if (Input::getMouseButtonDown(1) && CurrentScale.isFinite()) t.setLocalScale(CurrentScale);

    if (engine::Camera* main = engine::Camera::main()) {
        float d = Vector3::distance(main->transform().position(), t.position());
        if (std::isfinite(d)) {
            // One tenth of the camera distance, held between Spread and twice Spread. With Spread
            // 0.5, a distance of 3 gives 0.3 and is raised to 0.5, 8 gives 0.8, and 20 gives 2 and
            // is cut to 1. A distance that is not finite leaves the last size in place.
            float spread = d / 10;
            if (spread < Spread)
                spread = Spread;
            else if (spread > 2 * Spread)
                spread = 2 * Spread;
            SetSpread = spread;
            distanceMovement = d * 0.5f;
        }
    }
}

// ObjectSelected gates only this step: while it is false the state does not run, yet lateUpdate
// still applies arrow keys and the right click to Item.
void StatePatternGizmo::onPostRender(engine::Camera&) {
    if (ObjectSelected && Item) currentState->RenderState();
}

void StatePatternGizmo::setTransform() {
    switchState(transformAction);
}
void StatePatternGizmo::setRotation() {
    switchState(rotateAction);
}
void StatePatternGizmo::setScale() {
    switchState(scaleAction);
}

void StatePatternGizmo::switchState(IGizmoState& state) {
    currentState = &state;
    engine::GameObject* target = Item.get();
    if (target) currentState->AttachTarget(*target);
    _Draw.NothingSelected();
    if (target) CurrentScale = target->transform().localScale();
    // Copied after AttachTarget because TransformAction rebuilds rotationMatrix there; an earlier
    // copy would hold the frame from before the switch.
    locklocalToWorldMatrix = rotationMatrix;
}

void StatePatternGizmo::arrowStep(engine::Transform& t, int arrow) {
    // Arrows in the order right, left, up, down.
    if (currentState == &transformAction) {
        // World axes even when GlobalLocation is off; the up and down keys move along forward, not
        // in height.
        static const Vector3 moves[4] = {Vector3::right(), -Vector3::right(), Vector3::forward(),
                                         -Vector3::forward()};
        Vector3 p = t.position() + moves[arrow] * MovementUnit;
        if (p.isFinite()) t.setPosition(p);
    } else if (currentState == &rotateAction) {
        const Vector3 turns[4] = {
            {0, -RotationUnit, 0}, {0, RotationUnit, 0}, {-RotationUnit, 0, 0}, {RotationUnit, 0, 0}};
        Quaternion before = t.localRotation();
        t.rotate(turns[arrow], engine::Space::Self);
        if (!t.localRotation().isFinite()) t.setLocalRotation(before);
    } else {
        // Keys reach only x and y: with ScaleUnit 1, up turns a scale of (2, 1, 1) into (2, 2, 1).
        // A result that is not finite changes neither the target nor CurrentScale.
        Vector3 s = t.localScale();
        if (arrow < 2)
            s.x += arrow == 0 ? ScaleUnit : -ScaleUnit;
        else
            s.y += arrow == 2 ? ScaleUnit : -ScaleUnit;
        if (!s.isFinite()) return;
        t.setLocalScale(s);
        // An arrow step is a finished edit like a released drag: hovering a handle or a right click must
        // not silently take it back.
        CurrentScale = s;
    }
}

void StatePatternGizmo::keyBindings(engine::Transform& t) {
    if (currentState == &rotateAction) {
        if (Input::getKeyDown(ToggleContactToTurn)) NeedContactToTurn = !NeedContactToTurn;
        if (Input::getKeyDown(ToggleFullCirlce)) FullcircleGizmo = !FullcircleGizmo;
    }

    // The positions are the arrow numbers that arrowStep uses as table indexes, so both orders
    // must change together.
    static const KeyCode arrows[4] = {KeyCode::Right, KeyCode::Left, KeyCode::Up, KeyCode::Down};
    for (int a = 0; a < 4; ++a)
        if (Input::getKeyDown(arrows[a])) arrowStep(t, a);
    // One timer for all held arrows: each held key runs it down by the frame time on its own.
    for (int a = 0; a < 4; ++a) {
        if (!Input::getKey(arrows[a])) continue;
        // With a full timer of 0.3 and frames of 0.125, one held key takes it to 0.175, 0.05 and
        // -0.075 and steps on the third frame; two held keys get there on the second.
        TimerForArrows -= engine::Time::deltaTime();
        if (TimerForArrows < 0) {
            arrowStep(t, a);
            TimerForArrows = TimerdelayForArrows;
        }
    }

    if (Input::getKeyDown(KeyCode::LeftControl) || Input::getKeyDown(KeyCode::RightControl)) {
        GlobalLocation = !GlobalLocation;
        Quaternion facing = cam ? cam->transform().rotation() : Quaternion::identity();
        Matrix4x4 m = Matrix4x4::trs(t.position(), facing, matScal);
        rotationMatrix = m;
        locklocalToWorldMatrix = m;
    } else {
        Sencsitivity = StartSencsitivity;
    }

    SecondAction = Input::getKey(KeyCode::LeftShift) || Input::getKey(KeyCode::RightShift);

    // Checked last, so arrow keys pressed in the same frame still act on the old state. If several
    // of these keys go down together, the switches run in turn and the last one stands.
    if (Input::getKeyDown(TransformationOption)) setTransform();
    if (Input::getKeyDown(RotationOption)) setRotation();
    if (Input::getKeyDown(ScaleOption)) setScale();
}

void StatePatternGizmo::planesAndHits(engine::Transform& t) {
    const Vector3 position = t.position();
    if (GlobalLocation) {
        planeXZ = engine::Plane(Vector3::up(), position);
        planeXY = engine::Plane(Vector3::forward(), position);
        planeYZ = engine::Plane(Vector3(1, 0.2f, 0), position);
    } else {
        planeXZ = engine::Plane(t.up(), position);
        planeXY = engine::Plane(t.forward(), position);
        planeYZ = engine::Plane(t.right(), position);
    }

    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    const engine::Vector2 mouse = Input::mousePosition();
    const engine::Ray ray = main->screenPointToRay({mouse.x, mouse.y, 0});

    // The rotate state picks each ring on the plane the ring lies in.
    const bool rotating = currentState == &rotateAction;
    const engine::Plane& forX = rotating ? planeYZ : planeXZ;
    const engine::Plane& forY = rotating ? planeXZ : planeXY;
    const engine::Plane& forZ = rotating ? planeXY : planeYZ;
    enterX = forX.rayDistance(ray);
    enterY = forY.rayDistance(ray);
    enterZ = forZ.rayDistance(ray);

    // A ring being dragged keeps the frame it was grabbed in. A matrix that cannot be inverted, or a point
    // out of float range, leaves the previous hit point.
    Matrix4x4 toGizmo;
    const bool haveGizmo = tryInverse(rotationMatrix, toGizmo);
    Matrix4x4 toLocked;
    const bool lockedRing = rotating && (SelectedType == MOVETYPE::RX || SelectedType == MOVETYPE::RY ||
                                         SelectedType == MOVETYPE::RZ);
    const bool haveLocked = lockedRing && tryInverse(locklocalToWorldMatrix, toLocked);
    auto convert = [&](float enter, bool locked, Vector3& hit) {
        // Only the hit of the held ring uses the locked frame: with RY held, hitY goes through
        // locklocalToWorldMatrix while hitX and hitZ still go through rotationMatrix.
        if (locked ? !haveLocked : !haveGizmo) return;
        Vector3 p = (locked ? toLocked : toGizmo).multiplyPoint3x4(ray.getPoint(enter));
        if (p.isFinite()) hit = p;
    };
    convert(enterX, rotating && SelectedType == MOVETYPE::RX, hitX);
    convert(enterY, rotating && SelectedType == MOVETYPE::RY, hitY);
    convert(enterZ, rotating && SelectedType == MOVETYPE::RZ, hitZ);

    if (rotating) {
        // This runs before lateUpdate refreshes distanceMovement and SetSpread, so the lengths use
        // the values of an earlier frame. With 4 and 0.8 the factor is about 1.07, and a hitX with
        // y 3 and z 4 gives about 5.33.
        const float scale = distanceMovement * SetSpread / 3;
        auto lens = [scale](float a, float b, float& out) {
            float value = std::sqrt(a * a + b * b) * scale;
            if (std::isfinite(value)) out = value;
        };
        lens(hitX.y, hitX.z, rlensX);
        lens(hitY.x, hitY.z, rlensY);
        lens(hitZ.x, hitZ.y, rlensZ);
    }
}

void StatePatternGizmo::describe(engine::TypeInfo<StatePatternGizmo>& t) {
    // A new tuning field needs its own entry here. Per-frame results such as hitX and SetSpread
    // are not registered.
    t.field("Spread", &StatePatternGizmo::Spread)
        .field("Sencsitivity", &StatePatternGizmo::Sencsitivity)
        .field("RotationSpeed", &StatePatternGizmo::RotationSpeed)
        .field("NeedContactToTurn", &StatePatternGizmo::NeedContactToTurn)
        .field("FullcircleGizmo", &StatePatternGizmo::FullcircleGizmo)
        .field("SelectedColor", &StatePatternGizmo::SelectedColor)
        .field("GlobalLocation", &StatePatternGizmo::GlobalLocation)
        .field("MovementUnit", &StatePatternGizmo::MovementUnit)
        .field("RotationUnit", &StatePatternGizmo::RotationUnit)
        .field("ScaleUnit", &StatePatternGizmo::ScaleUnit)
        .field("ScaleMultiplier", &StatePatternGizmo::ScaleMultiplier)
        .field("TransformationOption", &StatePatternGizmo::TransformationOption)
        .field("RotationOption", &StatePatternGizmo::RotationOption)
        .field("ScaleOption", &StatePatternGizmo::ScaleOption)
        .field("ToggleContactToTurn", &StatePatternGizmo::ToggleContactToTurn)
        .field("ToggleFullCirlce", &StatePatternGizmo::ToggleFullCirlce)
        .field("Item", &StatePatternGizmo::Item)
        .field("SelectedType", &StatePatternGizmo::SelectedType)
        .field("ObjectSelected", &StatePatternGizmo::ObjectSelected)
        .field("matScal", &StatePatternGizmo::matScal)
        .field("lineMaterial", &StatePatternGizmo::lineMaterial)
        .method("setTransform", &StatePatternGizmo::setTransform)
        .method("setRotation", &StatePatternGizmo::setRotation)
        .method("setScale", &StatePatternGizmo::setScale);
}

}  // namespace gizmo
