// The GPU caches one GL renderer owns, and the lookup from any engine texture to the GL texture to sample.
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "engine/render/gl/detail/gl_mesh_cache.hpp"
#include "engine/render/gl/detail/gl_render_targets.hpp"
#include "engine/render/gl/detail/gl_texture_cache.hpp"

namespace engine {

class Texture;

struct GlResources {
    GlMeshCache meshes;
    GlTextureCache textures;
    GlRenderTargets targets;

    // Texture2D pixels (read as sRGB when `srgb`), or the resolved colour of a render texture; white for
    // none.
    GLuint textureFor(const std::shared_ptr<Texture>& texture, bool srgb = false);
    void sweep();
};

}  // namespace engine
