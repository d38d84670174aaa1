// The picture side of a run: with a display (or offscreen) the SDL window, the GL renderer and the SDL event
// pump; headless, the null renderer. It plugs its frame systems into the runtime and takes them out again.
#pragma once

#include <memory>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/input/input_state.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/render_backend.hpp"

namespace engine {
class GlRenderer;
class RenderSystem;
class SdlEventPump;
class Texture2D;
}  // namespace engine

namespace app {

struct VideoOptions {
    bool headless = false;
    bool offscreen = false;
    int width = 1280, height = 720;
    engine::RenderOptions render;
    // Keep a copy of each finished frame, so screenshots can be taken between frames.
    bool screenshots = false;
};

class Video {
public:
    // Opens the window first (before the store or a scene exist), so a run with no display stops early.
    static std::unique_ptr<Video> open(const VideoOptions& options, std::string& error,
                                       engine::WindowStatus& status);
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Takes the systems out of the runtime again when it goes, so it must not outlive the runtime.
    class Attachment {
    public:
        explicit Attachment(Video& video) : video_(&video) {}
        ~Attachment() { video_->detach(); }
        Attachment(const Attachment&) = delete;
        Attachment& operator=(const Attachment&) = delete;

    private:
        Video* video_;
    };

    // Adds the event pump (ahead of `input`, so each frame sees the events pumped for it) and the render
    // system to `runtime`.
    [[nodiscard]] Attachment attach(engine::Runtime& runtime, engine::InputState& input);
    // The last finished frame, read back; nullptr (with `error`) when this run draws nothing.
    std::shared_ptr<engine::Texture2D> lastFrame(std::string& error) const;

private:
    Video() = default;
    void detach();

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::RenderBackend> backend_;
    engine::GlRenderer* gl_ = nullptr;
    std::unique_ptr<engine::RenderSystem> renderSystem_;
    std::unique_ptr<engine::SdlEventPump> pump_;
    engine::Runtime* runtime_ = nullptr;
};

}  // namespace app
