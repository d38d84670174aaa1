// Pointing vertex attributes at a buffer.
#include "engine/render/gl/detail/gl_vertex_layout.hpp"

namespace engine {

// Needs the target vertex array and buffer bound beforehand. The base shifts every attribute by
// the same bytes; a divisor of 0 advances per vertex, n per n instances.
void GlVertexLayout::enable(std::size_t base) const {
    for (const GlVertexAttribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, a.type, a.normalized ? GL_TRUE : GL_FALSE,
                              static_cast<GLsizei>(stride), reinterpret_cast<const void*>(base + a.offset));
        glVertexAttribDivisor(a.location, divisor);
    }
}

}  // namespace engine
