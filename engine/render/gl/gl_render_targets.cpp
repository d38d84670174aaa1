// Framebuffer objects for render textures, the window's multisampled image and the kept last frame.
#include "engine/render/gl/detail/gl_render_targets.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/render/gl/detail/gl_shader_sources.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

// Rounds a requested depth to one of two formats: up to 16 bits gives 16, more gives 24, so 32
// also ends as 24. Callers test depthBits > 0 first, since 0 would still yield a 16-bit buffer
// here.
GLenum depthFormat(int depthBits) {
    return depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24;
}

// Leaves framebuffer 0 bound whatever was bound before, so code that draws after a build has to
// bind its target again.
bool complete(GLuint framebuffer) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return status == GL_FRAMEBUFFER_COMPLETE;
}

GlRenderbuffer multisampledStorage(GLenum format, int samples, int width, int height) {
    GlRenderbuffer storage = GlRenderbuffer::create();
    glBindRenderbuffer(GL_RENDERBUFFER, storage.get());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return storage;
}

}  // namespace

// Binding counts as drawing: the flag goes up even if no draw follows. resolve() takes it down, so
// a second resolve with no bind in between returns at once.
void GlTarget::bindForDrawing() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer());
    if (multisampled) unresolved = true;
}

// The vertex array stays empty. A core context refuses to draw with none bound, and the resolve
// triangle reads no vertex buffer.
GlRenderTargets::GlRenderTargets() : noVertices_(GlVertexArray::create()) {}

void GlRenderTargets::resolve(const GlTarget& target) {
    if (!target.unresolved) return;
    target.unresolved = false;
    // A resolve can come in the middle of a camera's pass, when a material samples another render
    // texture, so the draw framebuffer and viewport are put back at the end. The states disabled
    // below are not; GlScenePass sets culling, depth test and blending again in drawGroups(),
    // after its textures are resolved.
    GLint drawing = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The window's target is given no framebuffer of its own, so its resolve lands in framebuffer
    // 0, the back buffer.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.framebuffer.get());
    glViewport(0, 0, target.width, target.height);
    // The program has its sample count compiled in, so it serves a target only when the counts
    // agree; otherwise, or when it failed to build, the blit does the work.
    if (resolveProgram_.valid() && target.samples == resolveSamples_) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glDisable(GL_SCISSOR_TEST);
        resolveProgram_.use();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, target.multisampledColor.get());
        glBindVertexArray(noVertices_.get());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.multisampled.get());
        glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

// Runs as each frame opens. Caps the wish at the driver's limit, so 8 asked with a limit of 4
// gives 4, and leaves samples_ at 0 or at least 2. Once multisampling is refused, the early return
// keeps it off for the life of this object.
void GlRenderTargets::setSamples(int samples) {
    samples_ = 0;
    if (samples < 2 || multisamplingRefused_) return;
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    samples_ = std::min<int>(samples, most);
    if (samples_ < 2) {
        log::warning("GL: this driver has no multisampling; edges are not smoothed");
        multisamplingRefused_ = true;
        samples_ = 0;
    }
    buildResolveProgram();
}

void GlRenderTargets::buildResolveProgram() {
#if !defined(__EMSCRIPTEN__)  // GLSL ES 3.00 cannot read multisampled textures: the blit resolves there
    // resolveSamples_ records the count whether or not the build succeeds, so a failing program is
    // not compiled again each frame.
    if (samples_ < 2 || samples_ == resolveSamples_) return;
    // The sample count is compiled in so the loop unrolls: with a count read from a uniform, a software
    // rasteriser's resolve costs about a third more.
    resolveSamples_ = samples_;
    resolveProgram_ = GlProgram("resolve", glsl::kSkyVertex, glsl::kResolveFragment,
                                "#define SAMPLES " + std::to_string(samples_) + "\n");
#endif
}

// Must run while the refused target still holds its size and sample count, before a rebuild clears
// them. The loop stops after 8 reads, so an error that keeps coming back cannot hang it.
void GlRenderTargets::stopMultisampling(const GlTarget& refused) {
    // The refused calls' errors are told by this line, not again in the frame's error report.
    for (int guard = 0; guard < 8 && glGetError() != GL_NO_ERROR; ++guard) {
    }
    log::warning("GL: cannot make a multisampled " + std::to_string(refused.width) + "x" +
                 std::to_string(refused.height) + " image (" + std::to_string(refused.samples) +
                 " samples); drawing without smoothed edges");
    multisamplingRefused_ = true;
    // With this at 0, get() finds the sample count of its multisampled entries out of date and
    // rebuilds them plain when they are next asked for.
    samples_ = 0;
}

// Expects width and height to be set already. The colour is a texture where the resolve shader
// samples it, and a renderbuffer where the blit is the one reader.
bool GlRenderTargets::buildMultisampled(GlTarget& target, int depthBits, int samples) {
    target.samples = samples;
    target.multisampled = GlFramebuffer::create();
#if defined(__EMSCRIPTEN__)
    target.multisampledColor = multisampledStorage(GL_RGBA8, samples, target.width, target.height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.multisampled.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              target.multisampledColor.get());
#else
    target.multisampledColor = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, target.multisampledColor.get());
    glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_RGBA8, target.width, target.height,
                            GL_TRUE);
    glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target.multisampled.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE,
                           target.multisampledColor.get(), 0);
#endif
    if (depthBits > 0) {
        target.multisampledDepth =
            multisampledStorage(depthFormat(depthBits), samples, target.width, target.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  target.multisampledDepth.get());
    }
    return complete(target.multisampled.get());
}

bool GlRenderTargets::build(GlTarget& target, int width, int height, int depthBits, int samples) {
    target = {};
    if (width <= 0 || height <= 0) return false;
    target.width = width;
    target.height = height;
    target.color = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, target.color.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);

    target.framebuffer = GlFramebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color.get(), 0);
    // A multisampled target keeps its depth there; the resolved texture needs none.
    if (depthBits > 0 && samples < 2) {
        target.depth = GlRenderbuffer::create();
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth.get());
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat(depthBits), width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth.get());
    }
    if (!complete(target.framebuffer.get())) {
        target = {};
        return false;
    }
    // When 4 samples are refused, the whole target is built again with 0. That second run takes
    // the depth branch above, which the first skipped, and cannot come back here, so the recursion
    // ends after one step.
    if (samples > 1 && !buildMultisampled(target, depthBits, samples)) {
        stopMultisampling(target);
        return build(target, width, height, depthBits, 0);
    }
    return true;
}

const GlTarget* GlRenderTargets::get(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return nullptr;
    auto [it, inserted] = entries_.try_emplace(texture.get());
    Entry& entry = it->second;
    // Entries are keyed by address, and an address can come back with a new texture once the old
    // one is freed. The weak owner reveals that; zeroing the version makes the comparison below
    // see a change even when size and sample count match.
    if (!inserted && entry.owner.lock() != texture) entry.version = 0;
    if (entry.version != texture->version() || entry.target.width != texture->width() ||
        entry.target.height != texture->height() || entry.samples != samples_) {
        entry.owner = texture;
        entry.version = texture->version();
        entry.complete =
            build(entry.target, texture->width(), texture->height(), texture->depthBits(), samples_);
        // Read after the build, because a refusal inside it sets samples_ to 0. Storing the 4
        // first asked for would make the next call rebuild a finished target.
        entry.samples = samples_;
        if (!entry.complete)
            log::error("GL: cannot make a " + std::to_string(texture->width()) + "x" +
                       std::to_string(texture->height()) +
                       " render texture; cameras drawing into it draw nothing");
    }
    return entry.complete ? &entry.target : nullptr;
}

const GlTarget& GlRenderTargets::screen(int width, int height) {
    // Without multisampling the target is a bare size with no GL objects, and drawing goes
    // straight to the window. The result refers to screen_ itself, so a later call can change it
    // under the caller.
    if (samples_ < 2) {
        screen_ = {};
        screen_.width = width;
        screen_.height = height;
        return screen_;
    }
    if (screen_.width != width || screen_.height != height || screenSamples_ != samples_ ||
        !screen_.multisampled) {
        screen_ = {};
        screen_.width = width;
        screen_.height = height;
        screenSamples_ = samples_;
        if (width > 0 && height > 0 && !buildMultisampled(screen_, 24, samples_)) {
            stopMultisampling(screen_);
            screen_ = {};
            screen_.width = width;
            screen_.height = height;
        }
    }
    return screen_;
}

// endFrame() calls this after resolveAll() and before the swap: earlier, the back buffer lacks the
// multisampled picture; later, its contents are undefined.
void GlRenderTargets::keepBackBuffer(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (lastFrame_.width != width || lastFrame_.height != height || !lastFrame_.framebuffer) {
        if (!build(lastFrame_, width, height, 0, 0)) {
            log::error("GL: cannot keep a copy of the last frame; screenshots read nothing");
            return;
        }
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, lastFrame_.framebuffer.get());
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderTargets::resolveAll() {
    resolve(screen_);
    for (auto& [texture, entry] : entries_)
        if (entry.complete) resolve(entry.target);
}

void GlRenderTargets::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Erasing an entry deletes its GL objects, so the sweep needs a current context.
        if (it->second.owner.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
