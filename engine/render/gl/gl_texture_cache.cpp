// Texture uploads. Texture2D rows are stored bottom row first, which is GL's order, so they go up as-is.
#include "engine/render/gl/detail/gl_texture_cache.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

void setSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

GlTextureCache::GlTextureCache() : white_(GlTexture::create()) {
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.get());
    setSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

GLuint GlTextureCache::get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return white_.get();
    auto [it, inserted] = entries_.try_emplace(texture.get());
    Entry& entry = it->second;
    if (!inserted && entry.owner.lock() != texture) {
        entry.version = 0;
    }
    if (entry.version != texture->version()) {
        entry.owner = texture;
        entry.version = texture->version();
        upload(*texture, entry);
    }
    return entry.uploaded ? entry.texture.get() : white_.get();
}

void GlTextureCache::upload(const Texture2D& texture, Entry& entry) {
    entry.uploaded = false;
    const int width = texture.width(), height = texture.height();
    const std::size_t expected = static_cast<std::size_t>(width > 0 ? width : 0) *
                                 static_cast<std::size_t>(height > 0 ? height : 0) *
                                 static_cast<std::size_t>(texture.bytesPerPixel());
    if (expected == 0 || texture.data().size() < expected) {
        log::error("GL: a " + std::to_string(width) + "x" + std::to_string(height) + " texture holds " +
                   std::to_string(texture.data().size()) + " bytes; it is drawn white");
        return;
    }
    if (!entry.texture) entry.texture = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, entry.texture.get());
    setSampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgba = texture.format() == TextureFormat::RGBA32;
    glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_RGB8, width, height, 0, rgba ? GL_RGBA : GL_RGB,
                 GL_UNSIGNED_BYTE, texture.data().data());
    entry.uploaded = true;
}

void GlTextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
