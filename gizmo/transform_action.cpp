// The translate state: its pick table, the drag along the picked handle's free coordinates, and the arrows
// and squares it draws.
#include "gizmo/transform_action.hpp"

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/render/immediate.hpp"
#include "gizmo/gizmo_math.hpp"
#include "gizmo/state_pattern_gizmo.hpp"

namespace gizmo {
namespace {

using engine::Color;
using engine::Vector3;
using M = StatePatternGizmo::MOVETYPE;

// One translate handle. A square is picked in the first quadrant of (u, v) up to 0.3 of the handle size;
// an arrow along `u` up to the handle size, within the band on `v` (the band scaled by the handle size
// for the arrows picked on hitZ).
struct Handle {
    M type;
    bool square;
    int u, v;
    bool bandScaled;
    Color DrawAction::*highlight;
    bool freeX, freeY, freeZ;
    bool needsMotion;
};

// Three handles per hit point, in priority order: hitX (plane XZ), hitY (plane XY), hitZ (plane YZ).
constexpr Handle kHandles[9] = {
    {M::XZ, true, 0, 2, false, &DrawAction::panY, true, false, true, true},
    {M::X, false, 0, 2, false, &DrawAction::selX, true, false, false, true},
    {M::Z, false, 2, 0, false, &DrawAction::selZ, false, false, true, true},
    {M::XY, true, 0, 1, false, &DrawAction::panZ, true, true, false, false},
    {M::X2, false, 0, 1, false, &DrawAction::selX, true, false, false, true},
    {M::Y, false, 1, 0, false, &DrawAction::selY, false, true, false, true},
    {M::YZ, true, 2, 1, false, &DrawAction::panX, false, true, true, false},
    {M::Z2, false, 2, 1, true, &DrawAction::selZ, false, false, true, true},
    {M::Y2, false, 1, 2, true, &DrawAction::selY, false, true, false, true},
};

bool picks(const Handle& h, Vector3 p, float ss, float s) {
    if (h.square) return 0 < p[h.u] && p[h.u] <= 0.3f * ss && 0 < p[h.v] && p[h.v] <= 0.3f * ss;
    float band = h.bandScaled ? s * ss : s;
    return 0 < p[h.u] && p[h.u] <= ss && std::fabs(p[h.v]) < band;
}

}  // namespace

TransformAction::TransformAction(StatePatternGizmo& State) : _gizmo(State) {}

void TransformAction::AttachTarget(engine::GameObject& target) {
    StatePatternGizmo& g = *_gizmo;
    Item = &target;
    engine::Transform& t = target.transform();
    g.rotationMatrix = engine::Matrix4x4::trs(t.position(), t.localRotation(), g.matScal);
    if (g.GlobalLocation) {
        g.rotationMatrix = engine::Matrix4x4::trs(t.position(), engine::Quaternion::identity(), g.matScal);
        g.locklocalToWorldMatrix = g.rotationMatrix;
    }
}

void TransformAction::RenderState() {
    if (!Item) return;
    StatePatternGizmo& g = *_gizmo;
    const bool held = engine::Input::getMouseButton(0);
    if (g.SelectedType == M::NONE && !held) g._Draw.NothingSelected();
    if (!held) g.SelectedType = M::NONE;
    X();
    Y();
    Z();
    RenderGizmos();
}

void TransformAction::X() {
    handles(0, _gizmo->hitX);
}
void TransformAction::Y() {
    handles(3, _gizmo->hitY);
}
void TransformAction::Z() {
    handles(6, _gizmo->hitZ);
}

void TransformAction::handles(int first, Vector3 p) {
    StatePatternGizmo& g = *_gizmo;
    for (int i = first; i < first + 3; ++i) {
        const Handle& h = kHandles[i];
        if (g.SelectedType == M::NONE && picks(h, p, g.SetSpread, SelectedSencsitivity)) {
            g._Draw.*h.highlight = g.SelectedColor;
            g.SelectedType = h.type;
            MouseDown = p;
        }
        if (g.SelectedType != h.type || (h.needsMotion && !mouseMoved())) continue;
        Vector3 offset = p - MouseDown;
        Drag = {h.freeX ? offset.x : 0, h.freeY ? offset.y : 0, h.freeZ ? offset.z : 0};
        engine::Transform& t = Item->transform();
        Vector3 moved = t.position() + (g.GlobalLocation ? Drag : t.localRotation() * Drag);
        if (moved.isFinite()) t.setPosition(moved);
    }
}

void TransformAction::RenderGizmos() {
    StatePatternGizmo& g = *_gizmo;
    engine::Transform& t = Item->transform();
    engine::Immediate::pushMatrix();
    if (!g.GlobalLocation)
        g.rotationMatrix = engine::Matrix4x4::trs(t.position(), t.localRotation(), g.matScal);
    engine::Immediate::multMatrix(g.rotationMatrix);
    if (g.lineMaterial) g.lineMaterial->setPass(0);
    // Global mode refreshes after multiplying, so this frame's lines use the previous refresh.
    if (g.GlobalLocation) {
        g.rotationMatrix = engine::Matrix4x4::trs(t.position(), engine::Quaternion::identity(), g.matScal);
        g.locklocalToWorldMatrix = g.rotationMatrix;
    }

    const float ss = g.SetSpread;
    DrawAction& draw = g._Draw;
    const Vector3 right = Vector3::right(), up = Vector3::up(), forward = Vector3::forward();
    draw.DrawAxis(right * ss, up, forward, 0.04f * ss, 0.9f, draw.selX);
    draw.DrawAxis(up * ss, right, forward, 0.04f * ss, 0.9f, draw.selY);
    draw.DrawAxis(forward * ss, right, up, 0.04f * ss, 0.9f, draw.selZ);
    draw.DrawQuad(0.3f * ss, false, forward, up, draw.panX);
    draw.DrawQuad(0.3f * ss, false, right, forward, draw.panY);
    draw.DrawQuad(0.3f * ss, false, right, up, draw.panZ);
    engine::Immediate::popMatrix();
}

}  // namespace gizmo
