// GPU copies of Texture2D pixels, kept while the texture lives and re-uploaded when its version changes,
// plus a white texture for draws that have none.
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
    GLuint get(const std::shared_ptr<Texture2D>& texture);
    GLuint white() const { return white_.get(); }
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        std::uint64_t version = 0;
        GlTexture texture;
        bool uploaded = false;
    };
    void upload(const Texture2D& texture, Entry& entry);

    std::unordered_map<const Texture2D*, Entry> entries_;
    GlTexture white_;
};

}  // namespace engine
