// The frame system that renders every enabled camera in depth order, runs the after-render callbacks of
// the components on each camera's object and hands their immediate-mode batches to the backend.
#pragma once

#include "engine/core/engine_context.hpp"
#include "engine/core/frame_system.hpp"
#include "engine/render/render_backend.hpp"

namespace engine {

// The backend's frame begins in render() and ends (is presented) in present(), the last frame-system hook,
// after the UI has drawn in drawUi()/afterGui(), whatever order the systems were added in.
class RenderSystem : public FrameSystem {
public:
    // Registers itself and `backend` with the context; the backend must outlive the system.
    RenderSystem(EngineContext& context, RenderBackend& backend);
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The current runtime's render system (Camera::render goes through it); or nullptr.
    static RenderSystem* current();

    void beginFrame() override;
    void render() override;
    void present() override;
    // Renders one camera now (Camera::render).
    void renderCamera(Camera& camera);

private:
    RenderBackend& backend_;
    EngineContext& context_;
};

}  // namespace engine
