// The sun's shadow map: the casters of a plan drawn, depth only, into one depth texture that the lit
// programs compare against. Casters are grouped by mesh alone (materials do not matter to depth), and big
// groups are drawn from merged copies as the scene pass does. A map whose light box and casters are as
// they were last time is kept: a still scene pays for its shadows once.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/gl/detail/gl_merged_batches.hpp"
#include "engine/render/gl/detail/gl_objects.hpp"
#include "engine/render/gl/detail/gl_program.hpp"
#include "engine/render/gl/detail/gl_resources.hpp"
#include "engine/render/render_plan.hpp"

namespace engine {

class GlShadowPass {
public:
    explicit GlShadowPass(GlResources& resources);
    bool valid() const { return program_.valid() && framebuffer_; }

    // Renders `plan`'s casters into the map; returns the draw calls it took. Leaves the framebuffer unbound.
    int draw(const ShadowPlan& plan);
    GLuint depthTexture() const { return depth_.get(); }
    // World space to the map's texture coordinates and depth, 0..1 each.
    static glm::mat4 textureMatrix(const ShadowPlan& plan);

private:
    struct Caster {
        const GlMesh* gpu;
        const Mesh* source;
        ObjectId transform;
        std::uint64_t version;
        std::uint64_t meshVersion;
        glm::mat4 model;
        bool operator==(const Caster& o) const {
            return gpu == o.gpu && transform == o.transform && meshVersion == o.meshVersion &&
                   model == o.model;
        }
    };
    void gather(const ShadowPlan& plan);
    void drawGroup(std::size_t begin, std::size_t end);

    GlResources& resources_;
    GlProgram program_;
    GlTexture depth_;
    GlFramebuffer framebuffer_;
    GlMergedBatches merged_;
    GlBuffer instanceBuffer_;
    std::size_t instanceCapacity_ = 0;
    std::vector<Caster> casters_, drawn_;
    Matrix4x4 drawnMatrix_;
    std::vector<float> instances_;
    std::vector<GlMergedBatches::Member> members_;
    const glm::mat3 unusedNormal_{1.0f};
};

}  // namespace engine
