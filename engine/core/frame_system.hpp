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
    // 7. Cameras render and their objects' after-render callbacks run.
    virtual void render() {}
    // 8. The UI is drawn (the immediate-mode GUI pass runs right after).
    virtual void drawUi() {}
    // A scene replaced the running one (caches of the old scene's objects must be dropped).
    virtual void sceneChanged(Scene&) {}
};

}  // namespace engine
