// GPU copies of Texture2D pixels, kept while the texture lives and re-uploaded when its version changes,
// plus a white texture for draws that have none. A texture lit in the scene is read as sRGB (decoded to
// linear by the sampler); the same texture drawn by the UI or unlit is read as stored.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/detail/gl_objects.hpp"

namespace engine {

class Texture2D;

class GlTextureCache {
public:
    GlTextureCache();

    // The GL texture holding `texture`'s pixels; the white texture when they cannot be uploaded.
    GLuint get(const std::shared_ptr<Texture2D>& texture, bool srgb = false);
    GLuint white() const { return white_.get(); }
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Copy {
        std::uint64_t version = 0;
        GlTexture texture;
        bool uploaded = false;
    };
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        Copy copies[2];  // as stored, and as sRGB
    };
    void upload(const Texture2D& texture, bool srgb, Copy& copy);

    std::unordered_map<const Texture2D*, Entry> entries_;
    GlTexture white_;
    float anisotropy_ = 0;  // the driver's most, when it filters anisotropically
};

}  // namespace engine
