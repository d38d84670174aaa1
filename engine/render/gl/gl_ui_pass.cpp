// Building and drawing the UI vertex stream: world quads through the camera, then the overlay in pixels.
#include "engine/render/gl/detail/gl_ui_pass.hpp"

#include <array>
#include <cmath>
#include <cstddef>

#include "engine/render/gl/detail/gl_shader_sources.hpp"
#include "engine/render/gl/detail/gl_vertex_layout.hpp"

namespace engine {

// Turns a list of UI quads into one stream of triangles and draws it in two parts, world quads
// with the depth test and overlay quads without. The draw order, the textures and the vertices are
// parallel: place n in the order owns texture n and vertices 6n to 6n+5. Drawing in runs relies on
// that, so the three must be rebuilt together.
GlUiPass::GlUiPass(GlResources& resources)
    : resources_(resources),
      program_("ui", glsl::kUiVertex, glsl::kUiFragment),
      vertexArray_(GlVertexArray::create()),
      buffer_(GlBuffer::create()) {
    static constexpr GlVertexAttribute kAttributes[] = {
        {glsl::kPosition, 3, GL_FLOAT, false, offsetof(Vertex, position)},
        {glsl::kUv, 2, GL_FLOAT, false, offsetof(Vertex, uv)},
        {glsl::kColor, 4, GL_FLOAT, false, offsetof(Vertex, color)},
    };
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    // The attribute pointers record whichever buffer is bound now, so both binds must come first.
    GlVertexLayout{kAttributes, sizeof(Vertex)}.enable();
    glBindVertexArray(0);
}

int GlUiPass::draw(const UiDrawList& list, int width, int height, const Matrix4x4* worldViewProjection) {
    if (!program_.valid() || list.quads.empty() || width <= 0 || height <= 0) return 0;

    // World quads go first whatever their place in the list: the overlay lies over the scene's panels.
    const std::vector<UiQuad>& quads = list.quads;
    order_.clear();
    // Without a world matrix the world quads are left out altogether.
    if (worldViewProjection)
        for (std::size_t i = 0; i < quads.size(); ++i)
            if (quads[i].world) order_.push_back(i);
    const std::size_t worldCount = order_.size();
    for (std::size_t i = 0; i < quads.size(); ++i)
        if (!quads[i].world) order_.push_back(i);
    if (order_.empty()) return 0;

    vertices_.clear();
    textures_.clear();
    for (std::size_t index : order_) {
        const UiQuad& q = quads[index];
        std::array<Vector3, 4> p = q.corners;
        if (!q.world) {
            const float x0 = q.rect.xMin(), y0 = q.rect.yMin(), x1 = q.rect.xMax(), y1 = q.rect.yMax();
            // Corners run bottom-left, bottom-right, top-right, top-left, the same order as the uv
            // table below.
            p = {Vector3{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        }
        const float u0 = q.uv.xMin(), v0 = q.uv.yMin(), u1 = q.uv.xMax(), v1 = q.uv.yMax();
        const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        for (int i : {0, 1, 2, 0, 2, 3})
            vertices_.push_back({{p[i].x, p[i].y, p[i].z},
                                 {uv[i][0], uv[i][1]},
                                 {q.color.r, q.color.g, q.color.b, q.color.a}});
        textures_.push_back(resources_.textureFor(q.texture));
    }

    program_.use();
    glBindVertexArray(vertexArray_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    // New storage goes under the same buffer name, so the vertex array's pointers stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // Panels are seen from both sides, and never hide each other or the scene: no culling, no depth write.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: 0.5 over an opaque 1 gives 0.5 + 1
    // * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    const GLint transform = program_.uniform("uTransform");

    int draws = 0;
    // A count above zero also means the matrix pointer is not null.
    if (worldCount > 0) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glUniformMatrix4fv(transform, 1, GL_FALSE, &worldViewProjection->m[0][0]);
        draws += drawRuns(list, 0, worldCount, false);
    }
    glDisable(GL_DEPTH_TEST);
    // Maps pixels to clip space: in a width of 800, x = 400 becomes 400 * 2 / 800 - 1 = 0.
    const Matrix4x4 pixels =
        Matrix4x4::translate({-1, -1, 0}) *
        Matrix4x4::scale({2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height), 1});
    glUniformMatrix4fv(transform, 1, GL_FALSE, &pixels.m[0][0]);
    draws += drawRuns(list, worldCount, order_.size(), true);

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return draws;
}

int GlUiPass::drawRuns(const UiDrawList& list, std::size_t begin, std::size_t end, bool scissor) {
    int draws = 0;
    while (begin < end) {
        const Rect& clip = list.quads[order_[begin]].clip;
        std::size_t next = begin + 1;
        // Only neighbours are joined, since sorting by texture would change which quad lies on
        // top. Clips are in pixels, so world quads ignore them.
        while (next < end && textures_[next] == textures_[begin] &&
               (!scissor || list.quads[order_[next]].clip == clip))
            ++next;
        // An empty clip means no clipping. Edges round outwards: 10.4 to 20.2 starts at 10 and is
        // 21 - 10 = 11 wide.
        if (scissor && clip.width > 0 && clip.height > 0) {
            glEnable(GL_SCISSOR_TEST);
            const auto x = static_cast<GLint>(std::floor(clip.xMin()));
            const auto y = static_cast<GLint>(std::floor(clip.yMin()));
            glScissor(x, y, static_cast<GLsizei>(std::ceil(clip.xMax())) - x,
                      static_cast<GLsizei>(std::ceil(clip.yMax())) - y);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, textures_[begin]);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(begin * 6), static_cast<GLsizei>((next - begin) * 6));
        ++draws;
        begin = next;
    }
    return draws;
}

}  // namespace engine
