// How vertices (or instances) lie in an array buffer, and pointing a vertex array's attributes at them: the
// one place the GL backend describes vertex data to GL.
#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <span>

namespace engine {

struct GlVertexAttribute {
    GLuint location;  // a glsl:: attribute slot
    GLint components;
    GLenum type;
    bool normalized;
    std::size_t offset;  // bytes from the start of its vertex
};

struct GlVertexLayout {
    std::span<const GlVertexAttribute> attributes;
    std::size_t stride;
    GLuint divisor = 0;  // 0: the attributes advance per vertex; 1: per instance

    // Enables the attributes on the bound vertex array and points them at the bound array buffer, whose
    // first vertex lies `base` bytes in.
    void enable(std::size_t base = 0) const;
};

}  // namespace engine
