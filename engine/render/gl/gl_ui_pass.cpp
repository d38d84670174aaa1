// Building and drawing the UI vertex stream.
#include "engine/render/gl/gl_ui_pass.hpp"

#include <cmath>

#include "engine/render/gl/gl_shader_sources.hpp"

namespace engine {

GlUiPass::GlUiPass(GlResources& resources)
    : resources_(resources), program_("ui", glsl::kUiVertex, glsl::kUiFragment) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(glsl::kPosition);
    glVertexAttribPointer(glsl::kPosition, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(glsl::kUv);
    glVertexAttribPointer(glsl::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(glsl::kColor);
    glVertexAttribPointer(glsl::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

GlUiPass::~GlUiPass() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

int GlUiPass::draw(const UiDrawList& list, int width, int height) {
    if (!program_.valid() || list.quads.empty() || width <= 0 || height <= 0) return 0;

    vertices_.clear();
    textures_.clear();
    for (const UiQuad& q : list.quads) {
        const float x0 = q.rect.xMin(), y0 = q.rect.yMin(), x1 = q.rect.xMax(), y1 = q.rect.yMax();
        const float u0 = q.uv.xMin(), v0 = q.uv.yMin(), u1 = q.uv.xMax(), v1 = q.uv.yMax();
        const Vertex corners[4] = {{{x0, y0}, {u0, v0}, {q.color.r, q.color.g, q.color.b, q.color.a}},
                                   {{x1, y0}, {u1, v0}, {q.color.r, q.color.g, q.color.b, q.color.a}},
                                   {{x1, y1}, {u1, v1}, {q.color.r, q.color.g, q.color.b, q.color.a}},
                                   {{x0, y1}, {u0, v1}, {q.color.r, q.color.g, q.color.b, q.color.a}}};
        for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
        textures_.push_back(resources_.textureFor(q.texture));
    }

    program_.use();
    glUniform2f(program_.uniform("uScreenSize"), static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    int draws = 0;
    const std::vector<UiQuad>& quads = list.quads;
    std::size_t begin = 0;
    while (begin < quads.size()) {
        std::size_t end = begin + 1;
        while (end < quads.size() && textures_[end] == textures_[begin] &&
               quads[end].clip == quads[begin].clip)
            ++end;
        const Rect& clip = quads[begin].clip;
        if (clip.width > 0 && clip.height > 0) {
            glEnable(GL_SCISSOR_TEST);
            const auto x = static_cast<GLint>(std::floor(clip.xMin()));
            const auto y = static_cast<GLint>(std::floor(clip.yMin()));
            glScissor(x, y, static_cast<GLsizei>(std::ceil(clip.xMax())) - x,
                      static_cast<GLsizei>(std::ceil(clip.yMax())) - y);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, textures_[begin]);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(begin * 6), static_cast<GLsizei>((end - begin) * 6));
        ++draws;
        begin = end;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return draws;
}

}  // namespace engine
