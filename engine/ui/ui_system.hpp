// The UI's frame system. beginFrame: the UI tree is brought up to date and the current EventSystem handles
// the pointer, so it must be added to the runtime after the input state (systems run in the order they were
// added); handlers therefore run before behaviours update. drawUi: the tree is brought up to date again and
// what changed in the retained UI is drawn into the frame's list. afterGui: the immediate-mode GUI pass's
// quads are appended and the whole list is handed to the render backend, before the frame is presented.
#pragma once

#include <optional>

#include "engine/core/engine_context.hpp"
#include "engine/core/frame_system.hpp"
#include "engine/render/ui_draw_list.hpp"
#include "engine/ui/raycaster.hpp"
#include "engine/ui/ui_tree.hpp"

namespace engine {

class UiSystem : public FrameSystem {
public:
    explicit UiSystem(EngineContext& context);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current runtime's UI system, or nullptr.
    static UiSystem* current();

    void beginFrame() override;
    void drawUi() override;
    void afterGui() override;
    void sceneChanged(Scene&) override { tree_.clear(); }

    // Brings the UI tree up to date with the running scene now (hit tests after a change made in the same
    // frame); whether it was built anew.
    bool rebuild();
    const UiTree& tree() const { return tree_; }
    // What was handed to the backend last frame: the retained UI, then the GUI pass.
    const UiDrawList& lastDrawList() const { return list_; }

private:
    void bakeFontsAhead() const;

    class TreeRaycaster : public Raycaster {
    public:
        explicit TreeRaycaster(UiTree& tree) : Raycaster(0), tree_(tree) {}
        std::optional<PointerHit> raycast(Vector2 screen) override { return tree_.raycast(screen); }

    private:
        UiTree& tree_;
    };

    UiTree tree_;
    TreeRaycaster raycaster_{tree_};
    UiDrawList list_;
    EngineContext& context_;
};

}  // namespace engine
