// The scale state: the hover test over the boxed axes and corner triangles, the drag that sets the local
// scale from the scale at the grab plus a 0.1-stepped offset, and the handles it draws.
#include "gizmo/scale_action.hpp"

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

// One scale handle. A corner is picked inside the right triangle with legs 0.3 of the handle size along
// u and v; an axis along `u` up to the handle size within the band on `v`. A drag offsets the axes marked
// in `grows` by the pointer's offset along u (and v, for a corner) from the grab point.
struct Handle {
    M type;
    bool corner;
    int u, v;
    bool bandScaled;
    Color DrawAction::*highlight;
    bool growX, growY, growZ;
    bool multiplied;  // by ScaleMultiplier
    bool needsMotion;
};

// Three handles per hit point, in priority order: hitX (plane XZ), hitY (plane XY), hitZ (plane YZ).
constexpr Handle kHandles[9] = {
    {M::TXZ, true, 0, 2, false, &DrawAction::panY, true, false, true, false, true},
    {M::TX, false, 0, 2, false, &DrawAction::selX, true, false, false, true, true},
    {M::TZ, false, 2, 0, false, &DrawAction::selZ, false, false, true, true, true},
    {M::TXY, true, 0, 1, false, &DrawAction::panZ, true, true, false, true, false},
    {M::TX2, false, 0, 1, false, &DrawAction::selX, true, false, false, true, true},
    {M::TY, false, 1, 0, false, &DrawAction::selY, false, true, false, true, true},
    {M::TYZ, true, 1, 2, false, &DrawAction::panX, false, true, true, true, false},
    {M::TZ2, false, 2, 1, true, &DrawAction::selZ, false, false, true, true, true},
    {M::TY2, false, 1, 2, true, &DrawAction::selY, false, true, false, true, true},
};

bool picks(const Handle& h, Vector3 p, float ss, float s) {
    const float u = p[h.u], v = p[h.v];
    if (h.corner) return 0 < u && u <= 0.3f * ss && 0 < v && v <= 0.3f * ss && u + v <= 0.3f * ss;
    return 0 < u && u <= ss && std::fabs(v) < (h.bandScaled ? s * ss : s);
}

}  // namespace

ScaleAction::ScaleAction(StatePatternGizmo& State) : _gizmo(State) {}

void ScaleAction::AttachTarget(engine::GameObject& target) {
    StatePatternGizmo& g = *_gizmo;
    Item = &target;
    g.rotationMatrix =
        engine::Matrix4x4::trs(target.transform().position(), engine::Quaternion::identity(), g.matScal);
    g.locklocalToWorldMatrix = g.rotationMatrix;
}

void ScaleAction::RenderState() {
    if (!Item) return;
    StatePatternGizmo& g = *_gizmo;
    if (g.SelectedType == M::NONE) g._Draw.NothingSelected();
    if (!engine::Input::getMouseButton(0)) {
        g.SelectedType = M::NONE;
        RenderGizmos();
    }
    CheckType();
    X();
    Y();
    Z();
    RenderGizmos();
}

void ScaleAction::CheckType() {
    StatePatternGizmo& g = *_gizmo;
    for (int i = 0; i < 9 && g.SelectedType == M::NONE; ++i) {
        const Handle& h = kHandles[i];
        const Vector3 p = g.hitOn(i / 3);
        if (!picks(h, p, g.SetSpread, SelectedSencsitivity)) continue;
        g._Draw.*h.highlight = g.SelectedColor;
        g.SelectedType = h.type;
        MouseDown = p;
    }
}

void ScaleAction::X() {
    drag(0);
}
void ScaleAction::Y() {
    drag(3);
}
void ScaleAction::Z() {
    drag(6);
}

void ScaleAction::drag(int first) {
    StatePatternGizmo& g = *_gizmo;
    for (int i = first; i < first + 3; ++i) {
        const Handle& h = kHandles[i];
        if (g.SelectedType != h.type || (h.needsMotion && !mouseMoved())) continue;
        const Vector3 p = g.hitOn(i / 3);
        float delta = p[h.u] - MouseDown[h.u];
        if (h.corner) delta += p[h.v] - MouseDown[h.v];
        // Steps of 0.1 gizmo-space units, truncated toward zero.
        const float d = std::trunc(delta * 10) / 10;
        const float step = h.multiplied ? d * g.ScaleMultiplier : d;
        Vector3 offset;
        if (g.SecondAction) {
            offset = {step, step, step};
            DrawAction& draw = g._Draw;
            if (h.corner)
                draw.panX = draw.panY = draw.panZ = g.SelectedColor;
            else
                draw.selX = draw.selY = draw.selZ = g.SelectedColor;
        } else {
            offset = {h.growX ? step : 0, h.growY ? step : 0, h.growZ ? step : 0};
        }
        const Vector3 scale = g.CurrentScale + offset;
        // An offset beyond float range would leave the target unusable for good: keep the scale it has.
        if (scale.isFinite()) Item->transform().setLocalScale(scale);
    }
}

void ScaleAction::RenderGizmos() {
    StatePatternGizmo& g = *_gizmo;
    engine::Transform& t = Item->transform();
    engine::Immediate::pushMatrix();
    g.rotationMatrix = engine::Matrix4x4::trs(t.position(), t.localRotation(), g.matScal);
    engine::Immediate::multMatrix(g.rotationMatrix);
    if (g.lineMaterial) g.lineMaterial->setPass(0);

    const float ss = g.SetSpread;
    DrawAction& draw = g._Draw;
    const Vector3 right = Vector3::right(), up = Vector3::up(), forward = Vector3::forward();
    draw.DrawShpere(right * ss, up, forward, 0.04f * ss, 0.9f, draw.selX);
    draw.DrawShpere(up * ss, right, forward, 0.04f * ss, 0.9f, draw.selY);
    draw.DrawShpere(forward * ss, right, up, 0.04f * ss, 0.9f, draw.selZ);
    draw.DrawScale(0.3f * ss, false, forward, up, draw.panX);
    draw.DrawScale(0.3f * ss, false, right, forward, draw.panY);
    draw.DrawScale(0.3f * ss, false, right, up, draw.panZ);
    engine::Immediate::popMatrix();
}

}  // namespace gizmo
