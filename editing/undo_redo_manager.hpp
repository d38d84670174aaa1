// UndoRedoManager: decides when the edit history takes a snapshot — the clicked object before an edit, the
// same object after a drag or arrow-key nudge — and steps back and forth through it with keys, repeating
// while a key is held. On the gizmo's camera it records exactly the objects the gizmo can select.
#pragma once

#include "editing/object_system.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/layer_mask_codec.hpp"
#include "engine/core/layers.hpp"
#include "engine/input/key_code.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace editing {

class UndoRedoManager : public engine::Behaviour {
private:
    int steps = 0;

public:
    ObjectSystem _system;
    engine::KeyCode UndoKey = engine::KeyCode::Z;
    engine::KeyCode RedoKey = engine::KeyCode::R;
    engine::KeyCode ClearKey = engine::KeyCode::Escape;
    engine::LayerMask ActiveLayer = 0;

private:
    engine::Ref<engine::GameObject> _currentObj;

public:
    float DelayTime = 0.5f;

private:
    float CurTime = 0;
    float setTimer = 0;

public:
    void start() override;
    void update() override;

    int currentStep() const { return steps; }

    static void describe(engine::TypeInfo<UndoRedoManager>& t);

private:
    void click();
    void record();
    void undoStep();
    void redoStep();
    void holdStep(bool can, void (UndoRedoManager::*step)());
};

}  // namespace editing
