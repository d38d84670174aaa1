// The rotate state: the ring drags (swept angle or mouse movement, by mode), the ring pick on the camera-
// facing half within the radial band, and the ring drawing.
#include "gizmo/rotate_action.hpp"

#include <cmath>

#include "engine/input/input.hpp"
#include "gizmo/cur_vectors.hpp"
#include "gizmo/gizmo_math.hpp"
#include "gizmo/state_pattern_gizmo.hpp"

namespace gizmo {
namespace {

using engine::Color;
using engine::Vector3;
using M = StatePatternGizmo::MOVETYPE;

// Turns the target by dragging one of three rings. Each frame RenderState first advances the held
// ring's drag, then lets CheckType refresh the frame and pick a ring if none is held, then draws.
// The pick stores the grab point in MouseDown; dragRing measures the signed angle from there to
// the current hit, and RotateItem applies a turn in one of three modes. The ring directions tested
// by the pick are those left in CurVectors by the previous drawing.
constexpr float kPi = engine::math::kPi;
constexpr float kTwoPi = 2 * engine::math::kPi;

// Per ring X, Y, Z: its handle, the direction of angle 0 and the coordinate that tells the two halves apart.
struct Ring {
    M type;
    Vector3 reference;
    int side;
};
// The row order X, Y, Z is the ring index used throughout, including for hitOn. The X ring lies in
// the YZ plane: angle 0 points along Z, and a positive Y marks its first half.
constexpr Ring kRings[3] = {
    {M::RX, {0, 0, 1}, 1},
    {M::RY, {1, 0, 0}, 2},
    {M::RZ, {0, 1, 0}, 0},
};

bool heldRing(M type) {
    return type == M::RX || type == M::RY || type == M::RZ;
}

}  // namespace

// For a1 = 1 the half turn ends at 4.14, so a2 = 2 gives d and a2 = 5 gives -d. For a1 = 6 it
// wraps and ends at 2.86, so a2 = 0.5 gives d and a2 = 5 gives -d.
float signedRingTurn(float a1, float a2, float d) {
    const float e = a1 + kPi;
    if (e <= kTwoPi) return (a1 <= a2 && a2 <= e) ? d : -d;
    return (a2 > a1 || a2 <= e - kTwoPi) ? d : -d;
}

RotateAction::RotateAction(StatePatternGizmo& State) : _gizmo(State) {}

void RotateAction::AttachTarget(engine::GameObject& target) {
    StatePatternGizmo& g = *_gizmo;
    Item = &target;
    engine::Transform& t = target.transform();
    g.rotationMatrix = engine::Matrix4x4::trs(t.position(), t.localRotation(), g.matScal);
    g.locklocalToWorldMatrix = g.rotationMatrix;
    if (g.GlobalLocation) {
        g.rotationMatrix = engine::Matrix4x4::trs(t.position(), engine::Quaternion::identity(), g.matScal);
        g.locklocalToWorldMatrix = g.rotationMatrix;
    }
}

void RotateAction::RenderState() {
    engine::GameObject* target = Item.get();
    if (!target) return;
    StatePatternGizmo& g = *_gizmo;
    // While the button is up the pick is dropped and made anew each frame, so MouseDown follows
    // the hover. Once the button goes down the last pick stays, and its point becomes the grab
    // point.
    if (!engine::Input::getMouseButton(0)) {
        g.SelectedType = M::NONE;
        g._Draw.NothingSelected();
    }
    // The drags come before CheckType, so a ring picked in this frame first turns the target in
    // the next one. At most one of the three matches the held type.
    RotationY();
    RotationZ();
    RotationX();
    CheckType();
    g._Draw.RenderGizmos(*target, g.SetSpread, g.rotationMatrix, g.matScal);
}

void RotateAction::CheckType() {
    StatePatternGizmo& g = *_gizmo;
    if (!g.GlobalLocation) {
        engine::Transform& t = Item->transform();
        g.rotationMatrix = engine::Matrix4x4::trs(t.position(), t.localRotation(), g.matScal);
        // A held ring keeps the frame it was picked in: the swept angle is measured against the grab
        // point, and a frame that turned with the target would measure part of the turn twice.
        if (!heldRing(g.SelectedType)) g.locklocalToWorldMatrix = g.rotationMatrix;
    }
    // The band is centred on the ring's radius and scales with distanceMovement. With SetSpread 1,
    // Sencsitivity 0.05 and distanceMovement 10 it runs from 0.85 to 1.15.
    Max = (g.SetSpread + 3 * g.Sencsitivity) * g.distanceMovement / 10;
    Min = (g.SetSpread - 3 * g.Sencsitivity) * g.distanceMovement / 10;

    const Vector3 facing[3] = {CurVectors::rForward, CurVectors::uForward, CurVectors::fForward};
    const float lens[3] = {g.rlensX, g.rlensY, g.rlensZ};
    for (int ring = 0; ring < 3; ++ring) {
        const Vector3 hit = g.hitOn(ring);
        // Written as a negated comparison so that a NaN hit is skipped too. A zero facing
        // direction, as before the first drawing, also rules the ring out. The first match sets
        // SelectedType, so X wins over Y and Y over Z.
        if (!(Vector3::dot(hit, facing[ring]) > 0) || g.SelectedType != M::NONE) continue;
        if (!(Min < lens[ring] && lens[ring] < Max)) continue;
        g._Draw.circleX = ring == 0 ? g.SelectedColor : Color::red();
        g._Draw.circleY = ring == 1 ? g.SelectedColor : Color::green();
        g._Draw.circleZ = ring == 2 ? g.SelectedColor : Color::blue();
        g.SelectedType = kRings[ring].type;
        // A new grab has no earlier step, so its first increment is the whole angle swept.
        rotaCal = 0;
        MouseDown = hit;
    }
}

void RotateAction::RotationX() {
    dragRing(0);
}
void RotateAction::RotationY() {
    dragRing(1);
}
void RotateAction::RotationZ() {
    dragRing(2);
}

// The arc cosine covers only half a turn; the sign of y picks the half. A dot of 0 gives pi/2 when
// y is positive and 3pi/2 otherwise.
float RotateAction::SnapDot(float dot, float, float y) {
    const float a = clampedAcos(dot);
    return y > 0 ? a : kTwoPi - a;
}

void RotateAction::dragRing(int ring) {
    StatePatternGizmo& g = *_gizmo;
    const Ring& r = kRings[ring];
    if (g.SelectedType != r.type) return;
    Drag = g.hitOn(ring);
    const Vector3 from = unit(MouseDown);
    const Vector3 to = unit(Drag);
    const float a1 = SnapDot(Vector3::dot(from, r.reference), 0, MouseDown[r.side]);
    const float a2 = SnapDot(Vector3::dot(to, r.reference), 0, Drag[r.side]);
    const float d = clampedAcos(Vector3::dot(from, to));
    if (a1 == a2) return;
    const float theta = signedRingTurn(a1, a2, d);
    // rotaCal changes meaning here: it held the previous total angle and now holds the increment.
    // With 0.3 before and theta 0.5 it becomes 0.2, until RotateItem stores 0.5 for the next step.
    rotaCal = theta - rotaCal;
    RotateItem(ring == 0, ring == 1, ring == 2, theta);
}

void RotateAction::RotateItem(bool OnX, bool OnY, bool OnZ, float angledeta) {
    StatePatternGizmo& g = *_gizmo;
    engine::Transform& t = Item->transform();
    const engine::Quaternion before = t.localRotation();
    const float rs = static_cast<float>(g.RotationSpeed);
    const float mouseX = engine::Input::getAxis("Mouse X");
    const float mouseY = engine::Input::getAxis("Mouse Y");

    if (g.GlobalLocation) {
        g.rotationMatrix = engine::Matrix4x4::trs(t.position(), engine::Quaternion::identity(), g.matScal);
        g.locklocalToWorldMatrix = g.rotationMatrix;
        // At a RotationSpeed of 1 this comes to about 1.83 per unit of mouse movement. The swept
        // angle plays no part in this mode.
        const float k = 0.017453292f * 105 * rs;
        if (OnX) t.rotate(Vector3::right(), -k * mouseY, engine::Space::World);
        if (OnY) t.rotate(Vector3::up(), -k * mouseX, engine::Space::World);
        if (OnZ) t.rotate(Vector3::forward(), k * (mouseX + mouseY), engine::Space::World);
    } else if (g.NeedContactToTurn) {
        // rotaCal holds the increment in radians since the previous step here.
        if (OnX) t.rotate(Vector3(-rotaCal * rs, 0, 0), engine::Space::Self);
        if (OnY) t.rotate(Vector3(0, -rotaCal * rs, 0), engine::Space::Self);
        if (OnZ) t.rotate(Vector3(0, 0, -rotaCal * rs), engine::Space::Self);
    } else {
        // The Z test compares against back, not forward, so an unturned target turns Z the other way.
        if (OnX) {
            // The sign flips once the target's axis is more than about 127 degrees from the world
            // axis, where the cosine drops below -0.6.
            float s = Vector3::dot(t.right(), Vector3::right()) < -0.6f ? -1.0f : 1.0f;
            t.rotate(Vector3::right(), s * mouseY * rs, engine::Space::Self);
        }
        if (OnY) {
            float s = Vector3::dot(t.up(), Vector3::up()) < -0.6f ? -1.0f : 1.0f;
            t.rotate(Vector3::up(), s * mouseX * -rs, engine::Space::Self);
        }
        if (OnZ) {
            float s = Vector3::dot(t.forward(), Vector3::back()) < -0.6f ? -1.0f : 1.0f;
            t.rotate(Vector3::forward(), s * mouseX * rs, engine::Space::Self);
        }
    }
    // A non-finite rotation would spoil every later turn built on it, so the one from before this
    // step is put back.
    if (!t.localRotation().isFinite()) t.setLocalRotation(before);
    rotaCal = angledeta;
}

}  // namespace gizmo
