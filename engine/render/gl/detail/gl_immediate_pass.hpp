// Immediate-mode batches in world space, streamed through one buffer, drawn over the camera's image with
// each batch's material: its colour, and its shader's blending and depth test.
#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "engine/math/matrix.hpp"
#include "engine/render/gl/detail/gl_objects.hpp"
#include "engine/render/gl/detail/gl_program.hpp"
#include "engine/render/immediate.hpp"

namespace engine {

class GlImmediatePass {
public:
    GlImmediatePass();

    bool valid() const { return program_.valid(); }
    // Returns the number of draw calls made.
    int draw(const std::vector<ImmediateBatch>& batches, const Matrix4x4& viewProjection);

private:
    struct Vertex {
        float position[3];
        float color[4];
    };
    GlProgram program_;
    GlVertexArray vertexArray_;
    GlBuffer buffer_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine
