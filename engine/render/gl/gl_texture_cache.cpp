// Texture uploads. Texture2D rows are stored bottom row first, which is GL's order, so they go up as-is.
#include "engine/render/gl/detail/gl_texture_cache.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"

namespace engine {
namespace {

// Beyond this the software rasteriser pays for taps a player does not see.
constexpr float kMaxAnisotropy = 8;

void setSampling(GLenum wrap, bool mipmaps, float anisotropy) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrap));
    if (mipmaps && anisotropy > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
}

}  // namespace

GlTextureCache::GlTextureCache() : white_(GlTexture::create()) {
    // Mesa's software rasteriser filters anisotropically on a slow path that costs whole seconds a frame
    // over a textured town; there plain trilinear filtering is used.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer && std::strstr(renderer, "llvmpipe");
    if (!software && (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
        GLfloat most = 0;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        anisotropy_ = std::min(most, kMaxAnisotropy);
    }
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_.get());
    setSampling(GL_CLAMP_TO_EDGE, false, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

GLuint GlTextureCache::get(const std::shared_ptr<Texture2D>& texture, bool srgb) {
    if (!texture) return white_.get();
    auto [it, inserted] = entries_.try_emplace(texture.get());
    Entry& entry = it->second;
    if (!inserted && entry.owner.lock() != texture) {
        for (Copy& copy : entry.copies) copy.version = 0;
    }
    entry.owner = texture;
    Copy& copy = entry.copies[srgb ? 1 : 0];
    if (copy.version != texture->version()) {
        copy.version = texture->version();
        upload(*texture, srgb, copy);
    }
    return copy.uploaded ? copy.texture.get() : white_.get();
}

void GlTextureCache::upload(const Texture2D& texture, bool srgb, Copy& copy) {
    copy.uploaded = false;
    const int width = texture.width(), height = texture.height();
    const std::size_t expected = static_cast<std::size_t>(width > 0 ? width : 0) *
                                 static_cast<std::size_t>(height > 0 ? height : 0) *
                                 static_cast<std::size_t>(texture.bytesPerPixel());
    if (expected == 0 || texture.data().size() < expected) {
        log::error("GL: a " + std::to_string(width) + "x" + std::to_string(height) + " texture holds " +
                   std::to_string(texture.data().size()) + " bytes; it is drawn white");
        return;
    }
    if (!copy.texture) copy.texture = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, copy.texture.get());
    setSampling(texture.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE,
                texture.mipmaps(), anisotropy_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool rgba = texture.format() == TextureFormat::RGBA32;
    const std::uint8_t* pixels = texture.data().data();
#if defined(__EMSCRIPTEN__)
    // GL ES makes mipmaps only of formats it can render to, which sRGB without alpha is not: such a picture
    // goes up with an opaque alpha channel.
    std::vector<std::uint8_t> widened;
    if (srgb && !rgba && texture.mipmaps()) {
        widened.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
        for (std::size_t i = 0, n = widened.size() / 4; i < n; ++i)
            std::copy_n(pixels + i * 3, 3, widened.data() + i * 4);
        pixels = widened.data();
        rgba = true;
    }
#endif
    const GLenum internal = srgb ? (rgba ? GL_SRGB8_ALPHA8 : GL_SRGB8) : (rgba ? GL_RGBA8 : GL_RGB8);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, rgba ? GL_RGBA : GL_RGB,
                 GL_UNSIGNED_BYTE, pixels);
    if (texture.mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
    copy.uploaded = true;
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
