// Choosing and wiring the render and event backends of a run.
#include "app/video.hpp"

#include "engine/core/screen.hpp"
#include "engine/input/sdl/sdl_event_pump.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/texture.hpp"

namespace app {

// Builds either a null renderer or a windowed GL renderer, and lends it to the runtime for as long
// as an attachment lives. open picks the backend and reports failure through a null result, error
// and status. attach then leaves the pump, the input state and the render system in the runtime in
// that order, and the destructor of the Attachment it returns calls detach. window_ and gl_ stay
// null in a headless run, and attach and lastFrame branch on them.
std::unique_ptr<Video> Video::open(const VideoOptions& options, std::string& error,
                                   engine::WindowStatus& status) {
    std::unique_ptr<Video> video(new Video());
    status = engine::WindowStatus::Open;
    if (options.headless) {
        engine::Screen::setSize(options.width, options.height);
        video->backend_ = std::make_unique<engine::NullRenderer>();
        video->backend_->setOptions(options.render);
        return video;
    }
    engine::WindowOptions windowOptions;
    windowOptions.offscreen = options.offscreen;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    engine::WindowResult opened = engine::Window::open(windowOptions);
    if (!opened.window) {
        status = opened.status;
        error = opened.message;
        return nullptr;
    }
    video->window_ = std::move(opened.window);
    engine::Window* window = video->window_.get();
    // The swap callback keeps a raw window pointer, so the window must outlive the renderer. This
    // holds on the early return below too: gl is declared after video and is destroyed first.
    auto gl = std::make_unique<engine::GlRenderer>([window] { window->swap(); }, options.render);
    if (!gl->ready()) {
        status = engine::WindowStatus::NoGl;
        error = "the GL renderer could not start (the log says why)";
        return nullptr;
    }
    gl->setKeepLastFrame(options.screenshots);
    // gl_ is a non-owning view of the object backend_ owns. It is taken before the move, which
    // leaves gl null.
    video->gl_ = gl.get();
    video->backend_ = std::move(gl);
    return video;
}

Video::~Video() {
    // The render system holds a reference to *backend_, so it has to go before the backend is
    // reset.
    detach();
    // The renderer's GL objects go while the window's context still exists.
    backend_.reset();
    // The pump was given the raw window pointer, so it goes before the window.
    pump_.reset();
    window_.reset();
}

void Video::detach() {
    // A null runtime_ means nothing is attached, so the destructor's call does nothing after an
    // Attachment has already detached.
    if (!runtime_) return;
    if (pump_) runtime_->removeSystem(*pump_);
    if (renderSystem_) runtime_->removeSystem(*renderSystem_);
    // It leaves the runtime's context as it goes, so it goes while the runtime is still there.
    renderSystem_.reset();
    runtime_ = nullptr;
}

Video::Attachment Video::attach(engine::Runtime& runtime, engine::InputState& input) {
    runtime_ = &runtime;
    if (window_) {
        pump_ = std::make_unique<engine::SdlEventPump>(input, window_.get());
        // Systems run in the order they were added; the input state was added with the session.
        runtime.removeSystem(input);
        runtime.addSystem(*pump_);
        runtime.addSystem(input);
    }
    renderSystem_ = std::make_unique<engine::RenderSystem>(runtime.context(), *backend_);
    runtime.addSystem(*renderSystem_);
    // The caller has to keep this object, since dropping it detaches at once.
    return Attachment(*this);
}

std::shared_ptr<engine::Texture2D> Video::lastFrame(std::string& error) const {
    if (!gl_) {
        error = "there is no picture in a --headless run";
        return nullptr;
    }
    auto shot = std::make_shared<engine::Texture2D>(engine::Screen::width(), engine::Screen::height(),
                                                    engine::TextureFormat::RGB24);
    engine::RenderTexture::setActive(nullptr);
    const engine::Rect all{0, 0, static_cast<float>(shot->width()), static_cast<float>(shot->height())};
    if (!shot->readPixels(all, 0, 0)) {
        error = "the frame could not be read back";
        return nullptr;
    }
    return shot;
}

}  // namespace app
