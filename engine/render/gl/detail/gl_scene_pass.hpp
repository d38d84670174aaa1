// The forward pass over a scene's mesh renderers for one camera: lights gathered once, the sky, then the
// plan's visible renderers grouped by (slot, program, material, mesh) and drawn instanced, opaque before
// blended, lit with the sun's shadow map when the plan has one.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/matrix.hpp"
#include "engine/render/gl/detail/gl_merged_batches.hpp"
#include "engine/render/gl/detail/gl_objects.hpp"
#include "engine/render/gl/detail/gl_program.hpp"
#include "engine/render/gl/detail/gl_resources.hpp"
#include "engine/render/gl/detail/gl_shadow_pass.hpp"
#include "engine/render/gl/detail/gl_sky_pass.hpp"
#include "engine/render/render_plan.hpp"
#include "engine/render/shader.hpp"

namespace engine {

class Scene;
class Material;

struct GlPassStats {
    int drawCalls = 0;
    int renderers = 0;
    std::int64_t triangles = 0;
};

class GlScenePass {
public:
    explicit GlScenePass(GlResources& resources);
    bool skyValid() const { return sky_.valid(); }

    // Draws `plan` into the bound framebuffer; `cameraPosition` orders blended draws back to front.
    // `shadow` holds the map drawn for the plan's shadow, or is null.
    GlPassStats draw(Scene& scene, const CameraPlan& plan, const Matrix4x4& viewProjection,
                     Vector3 cameraPosition, const GlShadowPass* shadow);

    // Lit, unlit and vertex-colour programs, each with and without a texture; lit ones also by how many
    // directional and point (or spot) lights they sum, fixed when compiled so the light loops unroll, and
    // whether the first directional light is shadowed.
    enum class Variant { Lit, Unlit, VertexColor };
    GlProgram* program(Variant variant, bool textured, int directional = 0, int point = 0,
                       bool shadowed = false);

private:
    struct Item {
        const GlMesh* mesh;
        const Mesh* source;
        ObjectId transform;
        std::uint64_t transformVersion;
        const Material* material;
        GLuint texture;
        int slot;
        int programIndex;
        bool lit, blend, depthTest, mirrored;
        float distance;
        glm::mat4 model;
        glm::mat3 normal;
    };
    // What the draws so far left bound: the program (by key) and the material whose colour it holds.
    struct Bound {
        int programIndex = -1;
        GlProgram* program = nullptr;
        const Material* material = nullptr;
    };

    void gatherLights(Scene& scene, Vector3 cameraPosition);
    void gatherItems(const CameraPlan& plan, const Matrix4x4& viewProjection, Vector3 cameraPosition,
                     bool shadowed);
    // Fills order_: opaque items grouped, then blended ones far to near.
    void sortItems();
    // Writes the items' matrices, in draw order, into the instance buffer.
    void uploadInstances();
    GlPassStats drawGroups();
    // The end of the group that starts at `begin` in order_: the items one draw call can cover.
    std::size_t groupEnd(std::size_t begin) const;
    // Makes `item`'s program current, its uniforms set once per pass; nullptr when it failed to build.
    GlProgram* useProgram(const Item& item, Bound& bound);
    // Sets `item`'s material colour and texture on the bound program when they are not already there.
    static void useMaterial(const Item& item, Bound& bound);
    // Blending, depth test and depth writes, and the front face, as `item` is drawn.
    static void applyDrawState(const Item& item);
    // Draws the group [begin, end) of order_: its merged copy when it has one, else instanced.
    void drawGroup(std::size_t begin, std::size_t end);
    // The merged copy of an opaque group big enough to be worth one; nullptr otherwise.
    const GlMesh* mergedCopy(std::size_t begin, std::size_t end);
    void setProgramUniforms(GlProgram& program);

    // What every program of this pass is told once: the camera, fog, ambient light and the shadow map.
    struct PassUniforms {
        const Matrix4x4* viewProjection = nullptr;
        Vector3 cameraPosition;
        Color fogColor;  // linear
        float fogStart = 0, fogScale = 0;
        Color ambientSky, ambientGround;  // linear
        const GlShadowPass* shadow = nullptr;
        glm::mat4 shadowMatrix{1.0f};
        float shadowTexel = 0, shadowNormalOffset = 0;
    };
    void preparePass(const CameraPlan& plan, const Matrix4x4& viewProjection, Vector3 cameraPosition,
                     const GlShadowPass* shadow);

    GlResources& resources_;
    GlSkyPass sky_;
    PassUniforms uniforms_;
    struct ProgramSlot {
        std::unique_ptr<GlProgram> program;  // null when it failed to build
        std::uint64_t pass = 0;              // the pass whose camera and lights its uniforms hold
    };
    static int programKey(Variant variant, bool textured, int directional, int point, bool shadowed);
    std::unordered_map<int, ProgramSlot> programs_;
    std::uint64_t pass_ = 0;
    GlMergedBatches merged_;
    std::vector<GlMergedBatches::Member> members_;
    GlBuffer instanceBuffer_;
    std::size_t instanceCapacity_ = 0;

    std::vector<Item> items_;
    std::vector<std::size_t> order_;
    std::vector<float> instances_;
    std::unordered_set<std::uint64_t> reported_;

    struct Lights {
        int directionalCount = 0, pointCount = 0;
        std::array<float, 12> directionalToLight{}, directionalColor{};
        std::array<float, 16> pointPositionRange{};
        std::array<float, 12> pointColor{};
        std::array<float, 16> spotDirectionCos{};
        Vector3 toSun;
        Color sunColor = Color::black();
    } lights_;
};

}  // namespace engine
