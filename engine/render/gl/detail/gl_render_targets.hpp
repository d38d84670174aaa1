// Framebuffers: one per RenderTexture a camera draws into (RGBA8 colour texture + depth renderbuffer), the
// window's own multisampled image, and the copy of the last finished frame that screenshots read after the
// window's buffers were swapped. With multisampling a target is drawn into its multisampled framebuffer and
// resolved into its single-sample one (the texture, or the window) before anything reads it. The resolve
// averages the samples in a program of ours: the driver's own resolve blit builds its shader anew in every
// process (tens of milliseconds on a software rasteriser's first frame), while ours comes from its cache.
// WebGL 2 has no multisampled textures, so there the samples live in a renderbuffer and the blit resolves
// them.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/detail/gl_objects.hpp"
#include "engine/render/gl/detail/gl_program.hpp"

namespace engine {

class RenderTexture;

#if defined(__EMSCRIPTEN__)
using GlMultisampledColor = GlRenderbuffer;
#else
using GlMultisampledColor = GlTexture;
#endif

struct GlTarget {
    GlFramebuffer framebuffer;  // none for the window's own (the default framebuffer)
    GlTexture color;
    GlRenderbuffer depth;
    GlFramebuffer multisampled;
    GlMultisampledColor multisampledColor;
    GlRenderbuffer multisampledDepth;
    int samples = 0;
    int width = 0, height = 0;
    // Drawn into since the last resolve.
    mutable bool unresolved = false;

    // Where cameras, immediate batches and the UI draw.
    GLuint drawFramebuffer() const { return multisampled ? multisampled.get() : framebuffer.get(); }
    // Binds the target for drawing and marks it for a resolve.
    void bindForDrawing() const;
};

class GlRenderTargets {
public:
    GlRenderTargets();

    // How many samples a pixel of the targets made from now on has; 0 or 1 for none. Capped at what the
    // driver offers, and 0 for good once GL refused a multisampled image.
    void setSamples(int samples);
    int samples() const { return samples_; }

    // The framebuffer of `texture`, made or remade as needed; nullptr (after one log line) when GL refuses
    // it.
    const GlTarget* get(const std::shared_ptr<RenderTexture>& texture);
    // The window's image, `width` x `height`: the multisampled one cameras draw into, or the default
    // framebuffer without multisampling (also when GL refuses the multisampled one).
    const GlTarget& screen(int width, int height);
    // Copies the default framebuffer's back buffer into the last-frame target.
    void keepBackBuffer(int width, int height);
    const GlTarget* lastFrame() const { return lastFrame_.framebuffer ? &lastFrame_ : nullptr; }
    // Averages the multisampled image into the single-sample one, when drawn into since the last time. The
    // draw framebuffer and viewport are kept; program, vertex array and the depth, blend, cull and scissor
    // switches are left for the next pass to set.
    void resolve(const GlTarget& target);
    // Resolves every target drawn into (at the end of a frame).
    void resolveAll();
    void sweep();

private:
    struct Entry {
        std::weak_ptr<RenderTexture> owner;
        std::uint64_t version = 0;
        int samples = 0;
        bool complete = false;
        GlTarget target;
    };
    // A target without multisampling when GL refuses its multisampled image.
    bool build(GlTarget& target, int width, int height, int depthBits, int samples);
    static bool buildMultisampled(GlTarget& target, int depthBits, int samples);
    void buildResolveProgram();
    void stopMultisampling(const GlTarget& refused);

    GlProgram resolveProgram_;  // averages `resolveSamples_` samples
    int resolveSamples_ = 0;
    GlVertexArray noVertices_;
    int samples_ = 0;
    std::unordered_map<const RenderTexture*, Entry> entries_;
    GlTarget screen_;
    int screenSamples_ = 0;
    bool multisamplingRefused_ = false;
    GlTarget lastFrame_;
};

}  // namespace engine
