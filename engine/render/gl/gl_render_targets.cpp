// Framebuffer objects for render textures and the kept last frame.
#include "engine/render/gl/detail/gl_render_targets.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"

namespace engine {

bool GlRenderTargets::build(GlTarget& target, int width, int height, int depthBits) {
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
    if (depthBits > 0) {
        target.depth = GlRenderbuffer::create();
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth.get());
        glRenderbufferStorage(GL_RENDERBUFFER, depthBits <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth.get());
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        target = {};
        return false;
    }
    return true;
}

const GlTarget* GlRenderTargets::get(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return nullptr;
    auto [it, inserted] = entries_.try_emplace(texture.get());
    Entry& entry = it->second;
    if (!inserted && entry.owner.lock() != texture) entry.version = 0;
    if (entry.version != texture->version() || entry.target.width != texture->width() ||
        entry.target.height != texture->height()) {
        entry.owner = texture;
        entry.version = texture->version();
        entry.complete = build(entry.target, texture->width(), texture->height(), texture->depthBits());
        if (!entry.complete)
            log::error("GL: cannot make a " + std::to_string(texture->width()) + "x" +
                       std::to_string(texture->height()) +
                       " render texture; cameras drawing into it draw nothing");
    }
    return entry.complete ? &entry.target : nullptr;
}

void GlRenderTargets::keepBackBuffer(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (lastFrame_.width != width || lastFrame_.height != height || !lastFrame_.framebuffer) {
        if (!build(lastFrame_, width, height, 0)) {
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

void GlRenderTargets::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
