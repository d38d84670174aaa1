// Frame orchestration of the GL backend: which target each pass draws into, read-back and presenting.
#include "engine/render/gl/gl_renderer.hpp"

#include <SDL2/SDL_video.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/detail/gl_frame_fences.hpp"
#include "engine/render/gl/detail/gl_immediate_pass.hpp"
#include "engine/render/gl/detail/gl_resources.hpp"
#include "engine/render/gl/detail/gl_scene_pass.hpp"
#include "engine/render/gl/detail/gl_shadow_pass.hpp"
#include "engine/render/gl/detail/gl_ui_pass.hpp"
#include "engine/render/render_plan.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

// Caches are swept of dead meshes and textures this often; addresses are only reused after a free.
constexpr std::uint64_t kSweepEveryFrames = 300;

std::string hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

}  // namespace

GlRenderer::GlRenderer(std::function<void()> present, const RenderOptions& options)
    : present_(std::move(present)) {
    setOptions(options);
    if (!SDL_GL_GetCurrentContext()) {
        log::error("GL: no current GL context; the GL renderer draws nothing (open the window first)");
        return;
    }
    if (epoxy_is_desktop_gl() ? epoxy_gl_version() < 33 : epoxy_gl_version() < 30) {
        log::error("GL: the context offers version " + std::to_string(epoxy_gl_version()) +
                   "; the GL renderer needs 3.3 core and draws nothing");
        return;
    }
    resources_ = std::make_unique<GlResources>();
    fences_ = std::make_unique<GlFrameFences>();
    scene_ = std::make_unique<GlScenePass>(*resources_);
    shadow_ = std::make_unique<GlShadowPass>(*resources_);
    immediate_ = std::make_unique<GlImmediatePass>();
    ui_ = std::make_unique<GlUiPass>(*resources_);
    // The commonest programs (lit by one shadowed sun, and unlit) are made now, so a broken driver is
    // reported at start rather than at the first draw; the others follow when a material and its lights
    // first need them.
    const bool scene = scene_->program(GlScenePass::Variant::Lit, false, 1, 0, true) &&
                       scene_->program(GlScenePass::Variant::Unlit, false) && scene_->skyValid();
    ready_ = scene && immediate_->valid() && ui_->valid();
    if (!ready_) log::error("GL: a built-in program failed; the GL renderer draws nothing");
}

GlRenderer::~GlRenderer() {
    // Without its context the GL objects are already gone, and calling GL would fault.
    if (!SDL_GL_GetCurrentContext()) {
        (void)resources_.release();
        (void)scene_.release();
        (void)shadow_.release();
        (void)immediate_.release();
        (void)ui_.release();
        (void)fences_.release();
        return;
    }
    fences_.reset();
    ui_.reset();
    immediate_.reset();
    shadow_.reset();
    scene_.reset();
    resources_.reset();
}

void GlRenderer::openFrame() {
    if (frameOpen_) return;
    frameOpen_ = true;
    current_ = {};
    resources_->targets.setSamples(options().msaaSamples);
    if (++frames_ % kSweepEveryFrames == 0 && resources_) resources_->sweep();
}

void GlRenderer::beginFrame() {
    openFrame();
}

const GlTarget& GlRenderer::screenTarget() {
    return resources_->targets.screen(Screen::width(), Screen::height());
}

bool GlRenderer::bindTarget(Camera& camera) {
    const GlTarget* target =
        camera.targetTexture ? resources_->targets.get(camera.targetTexture) : &screenTarget();
    if (!target) return false;
    target->bindForDrawing();
    glViewport(0, 0, target->width, target->height);
    return target->width > 0 && target->height > 0;
}

void GlRenderer::renderCamera(Camera& camera, Scene& scene) {
    if (!ready_) return;
    // A camera drawing into a texture between frames (an on-demand shot) opens no frame: the kept last
    // frame must stay what screenshots read.
    if (!camera.targetTexture) openFrame();
    const CameraPlan plan = planCamera(camera, scene, options());
    const bool shadowed = plan.shadow && shadow_->valid();
    if (shadowed) {
        current_.drawCalls += shadow_->draw(*plan.shadow);
        current_.shadowCasters += static_cast<int>(plan.shadow->casters.size());
    }
    if (!bindTarget(camera)) return;
    const Color bg = camera.backgroundColor;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Matrix4x4 viewProjection = viewProjectionOf(camera);
    GlPassStats stats = scene_->draw(scene, plan, viewProjection, camera.transform().position(),
                                     shadowed ? shadow_.get() : nullptr);
    current_.drawCalls += stats.drawCalls;
    current_.renderers += stats.renderers;
    current_.triangles += stats.triangles;
}

void GlRenderer::drawImmediate(Camera& camera, std::vector<ImmediateBatch> batches) {
    if (!ready_ || batches.empty()) return;
    if (!camera.targetTexture) openFrame();
    if (!bindTarget(camera)) return;
    current_.drawCalls += immediate_->draw(batches, viewProjectionOf(camera));
}

void GlRenderer::drawUi(const UiDrawList& list) {
    if (!ready_ || list.quads.empty()) return;
    openFrame();
    screenTarget().bindForDrawing();
    glViewport(0, 0, Screen::width(), Screen::height());
    // World-space panels are tested against the window image's depth buffer, which still holds the scene of
    // the last camera drawn into it (nothing after the camera passes clears it). A main camera that draws
    // into a texture left no depth here, so its panels are not drawn over the window.
    Camera* camera = Camera::main();
    std::optional<Matrix4x4> viewProjection;
    if (camera && !camera->targetTexture)
        viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    current_.drawCalls +=
        ui_->draw(list, Screen::width(), Screen::height(), viewProjection ? &*viewProjection : nullptr);
}

void GlRenderer::endFrame() {
    if (!ready_) {
        if (present_) present_();
        return;
    }
    openFrame();
    resources_->targets.resolveAll();
    if (keepLastFrame_) resources_->targets.keepBackBuffer(Screen::width(), Screen::height());
    checkErrors();
    last_ = current_;
    frameOpen_ = false;
    if (present_) present_();
    fences_->endFrame();
}

void GlRenderer::checkErrors() {
    for (int guard = 0; guard < 8; ++guard) {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR) return;
        // One line per kind of error: a fault that repeats every frame would otherwise bury the log.
        if (std::find(reportedErrors_.begin(), reportedErrors_.end(), error) != reportedErrors_.end())
            continue;
        reportedErrors_.push_back(error);
        log::error("GL: error " + hex(error) + " during a frame (reported once)");
    }
}

bool GlRenderer::readPixels(const Rect& source, Texture2D& into, int destX, int destY) {
    if (!ready_) return false;
    GLuint framebuffer = 0;
    int targetWidth = Screen::width(), targetHeight = Screen::height();
    bool backBuffer = true;
    if (auto active = RenderTexture::active()) {
        const GlTarget* target = resources_->targets.get(active);
        if (!target) return false;
        resources_->targets.resolve(*target);
        framebuffer = target->framebuffer.get();
        targetWidth = target->width;
        targetHeight = target->height;
        backBuffer = false;
    } else if (!frameOpen_ && keepLastFrame_ && resources_->targets.lastFrame()) {
        const GlTarget* kept = resources_->targets.lastFrame();
        framebuffer = kept->framebuffer.get();
        targetWidth = kept->width;
        targetHeight = kept->height;
        backBuffer = false;
    } else {
        // The picture as the window will show it: the multisampled image resolved.
        resources_->targets.resolve(screenTarget());
    }

    // The source rectangle in whole pixels, clipped to the target and to the destination texture.
    int x0 = static_cast<int>(std::floor(source.xMin())), y0 = static_cast<int>(std::floor(source.yMin()));
    int x1 = static_cast<int>(std::ceil(source.xMax())), y1 = static_cast<int>(std::ceil(source.yMax()));
    int dx = destX, dy = destY;
    if (x0 < 0) dx -= x0, x0 = 0;
    if (y0 < 0) dy -= y0, y0 = 0;
    if (dx < 0) x0 -= dx, dx = 0;
    if (dy < 0) y0 -= dy, dy = 0;
    x1 = std::min({x1, targetWidth, x0 + into.width() - dx});
    y1 = std::min({y1, targetHeight, y0 + into.height() - dy});
    const int width = x1 - x0, height = y1 - y0;
    if (width <= 0 || height <= 0) return false;
    const int bpp = into.bytesPerPixel();
    auto& data = into.data();
    if (data.size() < static_cast<std::size_t>(into.width()) * static_cast<std::size_t>(into.height()) *
                          static_cast<std::size_t>(bpp)) {
        log::error("GL: readPixels into a texture whose pixels are missing; nothing read");
        return false;
    }

    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(backBuffer ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    readBuffer_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glReadPixels(x0, y0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, readBuffer_.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);

    for (int row = 0; row < height; ++row) {
        const std::uint8_t* in = readBuffer_.data() + static_cast<std::size_t>(row) * width * 4;
        std::uint8_t* out =
            data.data() +
            (static_cast<std::size_t>(dy + row) * into.width() + static_cast<std::size_t>(dx)) * bpp;
        for (int column = 0; column < width; ++column)
            for (int channel = 0; channel < bpp; ++channel)
                out[column * bpp + channel] = in[column * 4 + channel];
    }
    into.apply();
    return true;
}

}  // namespace engine
