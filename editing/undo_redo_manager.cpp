// The history's frame: record on click and on release, clear, undo and redo on a press, and repeated steps
// while undo or redo is held.
#include "editing/undo_redo_manager.hpp"

#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/camera.hpp"
#include "gizmo/gizmo_selection.hpp"
#include "gizmo/state_pattern_gizmo.hpp"

namespace editing {

using engine::Input;
using engine::KeyCode;

void UndoRedoManager::start() {
    // Starting drops any earlier history. `CurTime` is the wait before a held key repeats and
    // `setTimer` the gap between repeats: 0.5 s and 0.125 s with the default delay.
    _system = ObjectSystem();
    CurTime = DelayTime;
    setTimer = DelayTime * 0.25f;
    // A GizmoSelection on the same object overrides the configured `ActiveLayer`.
    if (auto* selection = getComponent<gizmo::GizmoSelection>()) ActiveLayer = selection->DynamicLayer;
}

void UndoRedoManager::update() {
    if (Input::getMouseButtonDown(0)) click();

    const bool arrowReleased = Input::getKeyUp(KeyCode::Right) || Input::getKeyUp(KeyCode::Left) ||
                               Input::getKeyUp(KeyCode::Up) || Input::getKeyUp(KeyCode::Down);
    // A click without a drag reaches this too, but Store drops a snapshot equal to the current
    // one, so no duplicate is added.
    if ((Input::getMouseButtonUp(0) || arrowReleased) && _currentObj) record();

    if (Input::getKeyDown(ClearKey)) {
        // Position 0 means no current snapshot; the next record puts its snapshot at position 1.
        _system._spot = 0;
        steps = 0;
        _system.StoredObj.clear();
    }
    // Undo stops at the first snapshot, since nothing earlier exists to restore; redo stops at the
    // last.
    if (Input::getKeyDown(UndoKey) && _system._spot > 1) undoStep();
    if (Input::getKeyDown(RedoKey) && _system._spot < static_cast<int>(_system.StoredObj.size())) redoStep();

    const float dt = engine::Time::deltaTime();
    // The press itself has already made one step above. With the default delay, repeats begin
    // after 0.5 s of holding plus what is left of `setTimer`, then come about every 0.125 s.
    if (Input::getKey(UndoKey)) {
        CurTime -= dt;
        holdStep(_system._spot > 1, &UndoRedoManager::undoStep);
    }
    if (Input::getKey(RedoKey)) {
        CurTime -= dt;
        holdStep(_system._spot < static_cast<int>(_system.StoredObj.size()), &UndoRedoManager::redoStep);
    }
    // The long wait is restored only when both keys are up, so the next hold begins with the full
    // delay again.
    if (!Input::getKey(UndoKey) && !Input::getKey(RedoKey)) CurTime = DelayTime;
}

void UndoRedoManager::click() {
    // A press on a gizmo handle belongs to the object the gizmo holds, whatever lies behind the handle.
    auto* g = getComponent<gizmo::StatePatternGizmo>();
    if (g && g->ObjectSelected && g->SelectedType != gizmo::StatePatternGizmo::MOVETYPE::NONE && g->Item) {
        _currentObj = g->Item;
        record();
        return;
    }
    engine::Camera* main = engine::Camera::main();
    if (!main) return;
    const engine::Vector2 mouse = Input::mousePosition();
    engine::RaycastHit hit;
    // A miss keeps `_currentObj`, so the coming release still checks the object clicked before.
    if (!engine::Physics::raycast(main->screenPointToRay({mouse.x, mouse.y, 0}), hit,
                                  engine::Physics::kInfinity, ActiveLayer))
        return;
    _currentObj = hit.gameObject;
    record();
}

// Needs a live `_currentObj`; callers make sure of it. `steps` is the position to insert after,
// and takes over `_spot` whether or not Store added anything.
void UndoRedoManager::record() {
    _system.Store(*_currentObj, steps);
    steps = _system._spot;
}

void UndoRedoManager::undoStep() {
    // The caller has checked that an earlier snapshot exists. From position 3, `_spot` becomes 2
    // and Call gets the 0-based slot 1.
    --steps;
    --_system._spot;
    _system.Call(_system._spot - 1);
}

void UndoRedoManager::redoStep() {
    ++steps;
    ++_system._spot;
    _system.Call(_system._spot - 1);
}

// `can` is the range check for `step`, made anew each frame. `CurTime` stays below zero while the
// key is held, so from then on `setTimer` alone sets the pace, with at most one step per call.
void UndoRedoManager::holdStep(bool can, void (UndoRedoManager::*step)()) {
    if (!can || !(CurTime < 0)) return;
    setTimer -= engine::Time::deltaTime();
    if (setTimer < 0) {
        (this->*step)();
        setTimer = DelayTime * 0.25f;
    }
}

void UndoRedoManager::describe(engine::TypeInfo<UndoRedoManager>& t) {
    t.field("UndoKey", &UndoRedoManager::UndoKey)
        .field("RedoKey", &UndoRedoManager::RedoKey)
        .field("ClearKey", &UndoRedoManager::ClearKey)
        .field("ActiveLayer", &UndoRedoManager::ActiveLayer)
        .field("DelayTime", &UndoRedoManager::DelayTime)
        .field("steps", &UndoRedoManager::steps);
}

}  // namespace editing
