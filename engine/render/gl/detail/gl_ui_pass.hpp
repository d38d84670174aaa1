// UI quads, alpha blended: those of world-space canvases first, in the scene through the camera's matrix
// and depth tested against it, then the screen-space ones in pixels (origin bottom-left) over everything,
// each group in list order; runs of quads that share a texture and a clip rectangle go out as one draw.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "engine/math/matrix.hpp"
#include "engine/render/gl/detail/gl_objects.hpp"
#include "engine/render/gl/detail/gl_program.hpp"
#include "engine/render/gl/detail/gl_resources.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace engine {

class GlUiPass {
public:
    explicit GlUiPass(GlResources& resources);

    bool valid() const { return program_.valid(); }
    // Draws into the bound framebuffer of `width` x `height` pixels, whose depth buffer holds the scene
    // seen through `worldViewProjection`; without that matrix world quads are left out. Returns the number
    // of draw calls.
    int draw(const UiDrawList& list, int width, int height, const Matrix4x4* worldViewProjection);

private:
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
    };
    // Draws the quads at positions [begin, end) of order_; `scissor` applies their clip rectangles.
    int drawRuns(const UiDrawList& list, std::size_t begin, std::size_t end, bool scissor);

    GlResources& resources_;
    GlProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer buffer_;
    std::vector<Vertex> vertices_;
    std::vector<GLuint> textures_;    // per position in order_
    std::vector<std::size_t> order_;  // quad indices, world quads first
};

}  // namespace engine
