// The OpenGL 3.3 core backend: a forward renderer for cameras (into the window or a render texture) with
// the sun's shadow map, a sky and fog, immediate-mode batches over a camera's image, the UI (world-space
// panels through the main camera, then the screen-space overlay), pixel read-back and presenting. With
// multisampling on, every camera, batch and panel draws into multisampled images that are resolved before
// anything reads them and before the window shows them. At most two frames are queued in the driver.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/render_backend.hpp"

namespace engine {

// The renderer's parts are its own (detail/).
class GlResources;
class GlScenePass;
class GlShadowPass;
struct GlTarget;
class GlImmediatePass;
class GlUiPass;
class GlFrameFences;

class GlRenderer : public RenderBackend {
public:
    // Needs a current GL 3.3 core context (the window's). `present` shows a finished frame: the window's
    // buffer swap; empty for targets that are only read back.
    explicit GlRenderer(std::function<void()> present = {}, const RenderOptions& options = {});
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when there was no usable context or a built-in program failed; drawing then does nothing.
    bool ready() const { return ready_; }

    void beginFrame() override;
    void renderCamera(Camera& camera, Scene& scene) override;
    void drawImmediate(Camera& camera, std::vector<ImmediateBatch> batches) override;
    void drawUi(const UiDrawList& list) override;
    void endFrame() override;
    // Reads the active render texture, else the frame being drawn; between frames (after the swap) it
    // reads the kept copy of the last frame when keepLastFrame is on.
    bool readPixels(const Rect& source, Texture2D& into, int destX, int destY) override;

    // Copies every finished frame before the swap, so a screenshot taken after the last frame has pixels.
    void setKeepLastFrame(bool keep) { keepLastFrame_ = keep; }

    struct Stats {
        int drawCalls = 0;
        int renderers = 0;
        int shadowCasters = 0;  // renderers drawn into the shadow map
        std::int64_t triangles = 0;
    };
    // What the frame being drawn (or the last finished one) cost so far.
    const Stats& frameStats() const { return frameOpen_ ? current_ : last_; }

private:
    void openFrame();
    // Binds the camera's target and sets the viewport; false when it cannot be drawn into.
    bool bindTarget(Camera& camera);
    // The window's image as cameras and the UI draw into it.
    const GlTarget& screenTarget();
    void checkErrors();

    std::function<void()> present_;
    bool ready_ = false;
    bool frameOpen_ = false;
    bool keepLastFrame_ = false;
    std::uint64_t frames_ = 0;
    std::unique_ptr<GlResources> resources_;
    std::unique_ptr<GlScenePass> scene_;
    std::unique_ptr<GlShadowPass> shadow_;
    std::unique_ptr<GlImmediatePass> immediate_;
    std::unique_ptr<GlUiPass> ui_;
    std::unique_ptr<GlFrameFences> fences_;
    Stats current_, last_;
    std::vector<unsigned> reportedErrors_;
    std::vector<std::uint8_t> readBuffer_;
};

}  // namespace engine
