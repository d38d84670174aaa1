// Drawing the shadow map. Only faces turned away from the sun are drawn, offset by their slope: a face
// turned to the sun then never shadows itself, and the faces that could show acne are dark anyway.
#include "engine/render/gl/detail/gl_shadow_pass.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/render/gl/detail/gl_shader_sources.hpp"
#include "engine/render/renderers.hpp"

namespace engine {

// Needs a current GL context, since the program, the instance buffer, the depth texture and the
// framebuffer are all created here. On failure the framebuffer is released, and draw() tests
// valid() before touching any of them.
GlShadowPass::GlShadowPass(GlResources& resources)
    : resources_(resources),
      program_("shadow", glsl::kShadowVertex, glsl::kShadowFragment),
      instanceBuffer_(GlBuffer::create()) {
    depth_ = GlTexture::create();
    glBindTexture(GL_TEXTURE_2D, depth_.get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, ShadowPlan::kMapSize, ShadowPlan::kMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Linear filtering of a comparison gives each tap a 2x2 percentage-closer blend.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Taps up to half a texel beyond the border repeat the edge depth instead of wrapping to the
    // far side of the map.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The scene shader reads this through sampler2DShadow, whose result is undefined without
    // compare mode. A tap counts as lit when its depth is less than or equal to the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    framebuffer_ = GlFramebuffer::create();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
    // There is no colour attachment, so drawing and reading of colour are turned off; otherwise
    // the framebuffer could count as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::error("GL: the driver refuses a shadow map; scenes are drawn without shadows");
        framebuffer_.reset();
    }
}

// Maps clip space from -1..1 to the 0..1 of texture coordinates and stored depth: -1 becomes 0, 0
// becomes 0.5 and 1 becomes 1. The constructor fills only the diagonal, so the last column adds
// the shift and restores w to 1.
glm::mat4 GlShadowPass::textureMatrix(const ShadowPlan& plan) {
    glm::mat4 bias(0.5f);
    bias[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    return bias * plan.lightViewProjection.m;
}

// Ids are resolved anew on each call, so a caster that is gone, or has no mesh or GPU copy, is
// skipped. Versions are stored beside the matrix so that draw() can compare this list with the
// last one. Sorting by GPU mesh puts equal meshes next to each other, which the grouping in draw()
// relies on.
void GlShadowPass::gather(const ShadowPlan& plan) {
    casters_.clear();
    for (ObjectId id : plan.casters) {
        auto* renderer = dynamic_cast<MeshRenderer*>(Object::resolve(id));
        if (!renderer) continue;
        const MeshFilter* filter = renderer->gameObject().getComponent<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        const GlMesh* gpu = resources_.meshes.get(filter->mesh);
        if (!gpu) continue;
        const Transform& transform = renderer->transform();
        casters_.push_back({gpu, filter->mesh.get(), transform.id(), transform.version(),
                            filter->mesh->version(), transform.localToWorldMatrix().m});
    }
    // Stable, so a group keeps its members' order from frame to frame and its merged copy stays valid.
    std::stable_sort(casters_.begin(), casters_.end(),
                     [](const Caster& a, const Caster& b) { return a.gpu < b.gpu; });
}

// Returns the number of draw calls issued, which is 0 when the existing map is reused.
int GlShadowPass::draw(const ShadowPlan& plan) {
    if (!valid()) return 0;
    gather(plan);
    // An empty list is never treated as unchanged, so the map is still cleared on a first call
    // without casters.
    if (casters_ == drawn_ && plan.lightViewProjection == drawnMatrix_ && !drawn_.empty()) return 0;
    // Swapping keeps the storage of both vectors for later frames.
    std::swap(drawn_, casters_);
    casters_.clear();
    drawnMatrix_ = plan.lightViewProjection;
    const std::vector<Caster>& casters = drawn_;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glViewport(0, 0, ShadowPlan::kMapSize, ShadowPlan::kMapSize);
    // Scissor and depth mask also apply to glClear, so both must be set before it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT);
    int draws = 0;
    if (!casters.empty()) {
        // Only the 16 model floats of each record are filled; the rest stay zero, as the shadow
        // shader reads none of them.
        instances_.assign(casters.size() * GlMeshCache::kInstanceFloats, 0.0f);
        for (std::size_t i = 0; i < casters.size(); ++i)
            std::copy_n(&casters[i].model[0][0], 16, instances_.data() + i * GlMeshCache::kInstanceFloats);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_.get());
        const std::size_t bytes = instances_.size() * sizeof(float);
        // Grows at least twofold: from 1000 bytes, a need of 1200 gives 2000 and a need of 5000
        // gives 5000.
        if (bytes > instanceCapacity_) {
            instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

        program_.use();
        glUniformMatrix4fv(program_.uniform("uLightViewProjection"), 1, GL_FALSE,
                           &plan.lightViewProjection.m[0][0]);
        // The light's box keeps the camera's handedness, so front faces wind clockwise on the map too.
        glEnable(GL_CULL_FACE);
        glFrontFace(GL_CW);
        glCullFace(GL_FRONT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        // Each run of equal meshes becomes one draw: A, A, B gives the ranges 0 to 2 and 2 to 3.
        for (std::size_t begin = 0, end = 0; begin < casters.size(); begin = end) {
            end = begin + 1;
            while (end < casters.size() && casters[end].gpu == casters[begin].gpu) ++end;
            drawGroup(begin, end);
            ++draws;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glCullFace(GL_BACK);
        glBindVertexArray(0);
    }
    merged_.endPass();
    // The viewport keeps the map's size, so the next pass must set its own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return draws;
}

// Draws one run of drawn_, where all entries share a mesh, either as a merged copy or by
// instancing.
void GlShadowPass::drawGroup(std::size_t begin, std::size_t end) {
    const std::vector<Caster>& casters = drawn_;
    const Caster& first = casters[begin];
    if (GlMergedBatches::worthMerging(*first.source, end - begin)) {
        members_.clear();
        for (std::size_t i = begin; i < end; ++i)
            members_.push_back({casters[i].transform, casters[i].version, &casters[i].model, &unusedNormal_});
        // A null result falls through to instancing, so the group is drawn either way. members_
        // points into drawn_, which must not change during this call.
        if (const GlMesh* merged = merged_.get({first.source, nullptr, 0, false}, *first.source, members_)) {
            GlMergedBatches::useIdentityInstance();
            glBindVertexArray(merged->vertexArray.get());
            glDrawElements(GL_TRIANGLES, merged->indexCount, GL_UNSIGNED_INT, nullptr);
            return;
        }
    }
    // The draw call takes no first instance, so the group's start is given as a byte offset into
    // the buffer.
    GlMeshCache::bindInstances(*first.gpu, instanceBuffer_,
                               begin * GlMeshCache::kInstanceFloats * sizeof(float));
    glDrawElementsInstanced(GL_TRIANGLES, first.gpu->indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - begin));
}

}  // namespace engine
