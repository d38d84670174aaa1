// The frame system that renders every enabled camera in depth order, runs the after-render callbacks of
// the components on each camera's object and hands their immediate-mode batches to the backend.
#pragma once

#include "engine/core/frame_system.hpp"
#include "engine/render/render_backend.hpp"

namespace engine {

class RenderSystem : public FrameSystem {
public:
    explicit RenderSystem(RenderBackend& backend);
    ~RenderSystem() override;
    void beginFrame() override;
    void render() override;
    // Renders one camera now (Camera::render).
    void renderCamera(Camera& camera);

private:
    RenderBackend& backend_;
};

}  // namespace engine
