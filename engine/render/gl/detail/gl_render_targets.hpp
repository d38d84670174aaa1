// Framebuffers: one per RenderTexture a camera draws into (RGBA8 colour texture + depth renderbuffer), and
// the copy of the last finished frame that screenshots read after the window's buffers were swapped.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/detail/gl_objects.hpp"

namespace engine {

class RenderTexture;

struct GlTarget {
    GlFramebuffer framebuffer;
    GlTexture color;
    GlRenderbuffer depth;
    int width = 0, height = 0;
};

class GlRenderTargets {
public:
    // The framebuffer of `texture`, made or remade as needed; nullptr (after one log line) when GL refuses
    // it.
    const GlTarget* get(const std::shared_ptr<RenderTexture>& texture);
    // Copies the default framebuffer's back buffer into the last-frame target.
    void keepBackBuffer(int width, int height);
    const GlTarget* lastFrame() const { return lastFrame_.framebuffer ? &lastFrame_ : nullptr; }
    void sweep();

private:
    struct Entry {
        std::weak_ptr<RenderTexture> owner;
        std::uint64_t version = 0;
        bool complete = false;
        GlTarget target;
    };
    static bool build(GlTarget& target, int width, int height, int depthBits);

    std::unordered_map<const RenderTexture*, Entry> entries_;
    GlTarget lastFrame_;
};

}  // namespace engine
