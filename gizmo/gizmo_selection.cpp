// The click selection: a press on a selectable collider selects its object (unless a handle is under the
// pointer), a press on nothing selectable deselects.
#include "gizmo/gizmo_selection.hpp"

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "gizmo/state_pattern_gizmo.hpp"

namespace gizmo {
namespace {

// Turns a left press into a selection change on the controller. Each lateUpdate builds a ray from
// the main camera through the pointer and, on the frame of the press, passes it to the installed
// picker, which can be replaced for the whole program. The outcome is written to both
// SelectedTarget and the controller, which must stay in step.
GizmoSelection::Picker defaultPicker() {
    return [](const engine::Ray& ray, engine::LayerMask mask) -> engine::GameObject* {
        engine::RaycastHit hit;
        if (!engine::Physics::raycast(ray, hit, engine::Physics::kInfinity, mask)) return nullptr;
        return hit.gameObject;
    };
}

GizmoSelection::Picker& installedPicker() {
    static GizmoSelection::Picker picker = defaultPicker();
    return picker;
}

}  // namespace

void GizmoSelection::setPicker(Picker picker) {
    // Keeps the stored picker callable, so Dynamically can invoke it without a check.
    installedPicker() = picker ? std::move(picker) : defaultPicker();
}

const GizmoSelection::Picker& GizmoSelection::picker() {
    return installedPicker();
}

void GizmoSelection::start() {
    _gizmo = getComponent<StatePatternGizmo>();
}

void GizmoSelection::lateUpdate() {
    if (!_gizmo) {
        engine::log::error("No 'PivotHandleRig' was found on object. Selection set back to Non-Dynamic.");
        return;
    }
    Dynamically();
}

void GizmoSelection::Dynamically() {
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    const engine::Vector2 mouse = engine::Input::mousePosition();
    const engine::Ray ray = main->screenPointToRay({mouse.x, mouse.y, 0});
    if (!engine::Input::getMouseButtonDown(0)) return;

    StatePatternGizmo& g = *_gizmo;
    using M = StatePatternGizmo::MOVETYPE;
    if (engine::GameObject* o = picker()(ray, DynamicLayer)) {
        // A handle under the pointer owns the press, so the selection stays even if another object
        // lies behind it.
        if (g.SelectedType != M::NONE) return;
        if (SelectedTarget == o) return;
        SelectedTarget = o;
        // Item is assigned before setTransform runs, and the selected flag is raised only after
        // both.
        g.Item = o;
        g.setTransform();
        g.ObjectSelected = true;
        return;
    }
    // A target destroyed while selected still counts as a selection to clear; its handle names nothing.
    const bool hadTarget = static_cast<bool>(SelectedTarget.id());
    // A press on empty space while a handle is active belongs to that handle and must not
    // deselect.
    if (hadTarget && g.SelectedType == M::NONE) {
        g.ObjectSelected = false;
        SelectedTarget = nullptr;
    }
}

void GizmoSelection::describe(engine::TypeInfo<GizmoSelection>& t) {
    t.field("DynamicLayer", &GizmoSelection::DynamicLayer)
        .field("SelectedTarget", &GizmoSelection::SelectedTarget);
}

}  // namespace gizmo
