// Resolving engine textures to GL textures.
#include "engine/render/gl/detail/gl_resources.hpp"

#include "engine/render/texture.hpp"

namespace engine {

// The white texture stands in for a null texture, an unhandled kind and a render texture that
// could not be built. The srgb flag has no effect on render textures.
GLuint GlResources::textureFor(const std::shared_ptr<Texture>& texture, bool srgb) {
    if (!texture) return textures.white();
    if (auto pixels = std::dynamic_pointer_cast<Texture2D>(texture)) return textures.get(pixels, srgb);
    if (auto target = std::dynamic_pointer_cast<RenderTexture>(texture)) {
        const GlTarget* gl = targets.get(target);
        if (!gl) return textures.white();
        // Shaders sample the single-sample colour, which is out of date until the multisampled
        // image is resolved into it.
        targets.resolve(*gl);
        return gl->color.get();
    }
    return textures.white();
}

void GlResources::sweep() {
    meshes.sweep();
    textures.sweep();
    targets.sweep();
}

}  // namespace engine
