// Screen-space UI quads in pixels (origin bottom-left), alpha blended, drawn in list order; runs of quads
// that share a texture and a clip rectangle go out as one draw.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/render/gl/gl_program.hpp"
#include "engine/render/gl/gl_resources.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace engine {

class GlUiPass {
public:
    explicit GlUiPass(GlResources& resources);
    ~GlUiPass();
    GlUiPass(const GlUiPass&) = delete;
    GlUiPass& operator=(const GlUiPass&) = delete;

    bool valid() const { return program_.valid(); }
    // Draws into the bound framebuffer of `width` x `height` pixels; returns the number of draw calls.
    int draw(const UiDrawList& list, int width, int height);

private:
    struct Vertex {
        float position[2];
        float uv[2];
        float color[4];
    };
    GlResources& resources_;
    GlProgram program_;
    GLuint vertexArray_ = 0, buffer_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<GLuint> textures_;
};

}  // namespace engine
