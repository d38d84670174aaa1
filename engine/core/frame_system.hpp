// Engine facilities that take part in every frame (input, physics, rendering, UI) plug in here, so the core
// frame loop knows their place in the frame but not their code.
#pragma once

namespace engine {

class Scene;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // 1. Input is sampled.
    virtual void beginFrame() {}
    // 2. Physics steps on scaled time and dispatches contacts.
    virtual void physicsStep(float /*deltaTime*/) {}
    // 4. Right after the behaviours' update(), on scaled time: a system that moves many objects of its own
    // kind moves them all here in one pass (navigation agents).
    virtual void afterUpdate(float /*deltaTime*/) {}
    // 7. Cameras render and their objects' after-render callbacks run.
    virtual void render() {}
    // 8. The UI is drawn; then the behaviours' immediate-mode GUI pass runs.
    virtual void drawUi() {}
    // 8. After the GUI pass: what it drew is handed on (the UI submits its immediate-mode quads).
    virtual void afterGui() {}
    // 8. The finished image is shown (the window's buffers are swapped).
    virtual void present() {}
    // A scene replaced the running one (caches of the old scene's objects must be dropped).
    virtual void sceneChanged(Scene&) {}
};

}  // namespace engine
