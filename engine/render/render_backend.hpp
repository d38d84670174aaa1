// What a rendering backend does for the frame loop. The GL backend draws; the null backend records the
// immediate-mode batches per camera and frame so tests can read exactly what a component drew.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/geometry.hpp"
#include "engine/render/immediate.hpp"
#include "engine/render/render_plan.hpp"

namespace engine {

class Camera;
class Scene;
class Texture2D;
struct UiDrawList;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // The backend the render system and Texture2D::readPixels use: the current runtime's; nullptr when none.
    static RenderBackend* current();

    virtual void beginFrame() {}
    // Draws the scene's visible renderers as seen by `camera`, into its target.
    virtual void renderCamera(Camera& camera, Scene& scene) = 0;
    // Draws the batches the camera's after-render callbacks issued, over its image.
    virtual void drawImmediate(Camera& camera, std::vector<ImmediateBatch> batches) = 0;
    // Screen-space UI, drawn last.
    virtual void drawUi(const UiDrawList& list) = 0;
    virtual void endFrame() {}
    // Copies pixels of the current target into `into` at (destX, destY); false when nothing can be read.
    virtual bool readPixels(const Rect& source, Texture2D& into, int destX, int destY) = 0;

    // The player's switches (shadows, multisampling); they apply from the next camera drawn.
    const RenderOptions& options() const { return options_; }
    void setOptions(const RenderOptions& options) { options_ = options; }

private:
    RenderOptions options_;
};

}  // namespace engine
