// Streaming immediate-mode batches. Vertex colours count for the colour-carrying shaders (vertex colour,
// gizmo, UI); the others draw in their material colour, as their meshes would.
#include "engine/render/gl/detail/gl_immediate_pass.hpp"

#include <cstddef>

#include "engine/render/gl/detail/gl_shader_sources.hpp"
#include "engine/render/gl/detail/gl_vertex_layout.hpp"
#include "engine/render/material.hpp"

namespace engine {
namespace {

// Streams batches of lines or triangles through one shared vertex buffer, one draw call per batch
// that has enough vertices. The constructor ties the buffer to the vertex array once; draw() then
// copies each batch into vertices_, uploads it, sets blending and depth from the batch's shader,
// and draws before the next batch overwrites the buffer. This helper decides whether a batch's own
// colours are copied or white takes their place. A batch without a shader counts as coloured,
// blended and depth tested.
bool usesVertexColors(const Shader* shader) {
    if (!shader) return true;
    switch (shader->model()) {
        case ShadingModel::VertexColor:
        case ShadingModel::Gizmo:
        case ShadingModel::Ui:
            return true;
        case ShadingModel::Lit:
        case ShadingModel::Unlit:
            return false;
    }
    // Reached for a model that no case names; it is treated like a batch without a shader.
    return true;
}

}  // namespace

// The vertex array remembers which buffer its attributes read, so draw() can replace the buffer's
// contents without describing the layout again.
GlImmediatePass::GlImmediatePass()
    : program_("immediate", glsl::kImmediateVertex, glsl::kImmediateFragment),
      vertexArray_(GlVertexArray::create()),
      buffer_(GlBuffer::create()) {
    static constexpr GlVertexAttribute kAttributes[] = {
        {glsl::kPosition, 3, GL_FLOAT, false, offsetof(Vertex, position)},
        {glsl::kColor, 4, GL_FLOAT, false, offsetof(Vertex, color)},
    };
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    GlVertexLayout{kAttributes, sizeof(Vertex)}.enable();
    glBindVertexArray(0);
}

// Returns the draw calls issued, not counting batches that were skipped. With an invalid program
// or no batches it returns before touching any GL state.
int GlImmediatePass::draw(const std::vector<ImmediateBatch>& batches, const Matrix4x4& viewProjection) {
    if (!program_.valid() || batches.empty()) return 0;
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    // Gizmo handles are seen from both sides; their winding is whatever the drawing code emitted.
    glDisable(GL_CULL_FACE);
    int draws = 0;
    for (const ImmediateBatch& batch : batches) {
        const bool lines = batch.kind == PrimitiveKind::Lines;
        // Declared outside the branch because the references below may bind to them and must stay
        // good for the whole iteration. Line batches read their own arrays directly.
        std::vector<Vector3> triangleVertices;
        std::vector<Color> triangleColors;
        if (!lines) {
            triangleVertices = batch.triangleVertices();
            triangleColors = batch.triangleColors();
        }
        const std::vector<Vector3>& positions = lines ? batch.vertices : triangleVertices;
        const std::vector<Color>& colors = lines ? batch.colors : triangleColors;
        // Drops a trailing incomplete primitive: 7 line vertices give 6, and 8 triangle vertices
        // also give 6.
        std::size_t count = lines ? positions.size() / 2 * 2 : positions.size() / 3 * 3;
        if (count == 0) continue;

        const Material* material = batch.material.get();
        const Shader* shader = material ? material->shader().get() : nullptr;
        const bool vertexColors = usesVertexColors(shader);
        vertices_.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            Vertex& v = vertices_[i];
            v.position[0] = positions[i].x, v.position[1] = positions[i].y, v.position[2] = positions[i].z;
            // A colour array shorter than the positions is filled up with white.
            Color c = vertexColors && i < colors.size() ? colors[i] : Color::white();
            v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
        }
        // Fresh storage for each batch lets the driver keep the previous contents for a draw still
        // in flight.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices_.data(),
                     GL_STREAM_DRAW);

        Color tint = material ? material->color() : Color::white();
        glUniform4f(program_.uniform("uColor"), tint.r, tint.g, tint.b, tint.a);
        const bool blend = shader ? shader->blend() : true;
        const bool depthTest = shader ? shader->depthTest() : true;
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        if (depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        // Blended batches leave depth alone, so they cannot hide what is drawn behind them later.
        glDepthMask(blend ? GL_FALSE : GL_TRUE);
        glDrawArrays(lines ? GL_LINES : GL_TRIANGLES, 0, static_cast<GLsizei>(count));
        ++draws;
    }
    glBindVertexArray(0);
    // A depth clear obeys the depth mask too, so it must not stay off after a blended batch.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return draws;
}

}  // namespace engine
