// The forward pass over a scene's mesh renderers for one camera: lights gathered once, renderers culled
// against the view, grouped by (slot, program, material, mesh) and drawn instanced, opaque before blended.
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

    // Draws into the bound framebuffer; `cameraPosition` orders blended draws back to front.
    GlPassStats draw(Scene& scene, const Matrix4x4& viewProjection, Vector3 cameraPosition);

    // Lit, unlit and vertex-colour programs, each with and without a texture; lit ones also by how many
    // directional and point lights they sum, fixed when compiled so the light loops unroll.
    enum class Variant { Lit, Unlit, VertexColor };
    GlProgram* program(Variant variant, bool textured, int directional = 0, int point = 0);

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
        bool blend, depthTest, mirrored;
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
    void gatherItems(Scene& scene, const Matrix4x4& viewProjection, Vector3 cameraPosition);
    // Fills order_: opaque items grouped, then blended ones far to near.
    void sortItems();
    // Writes the items' matrices, in draw order, into the instance buffer.
    void uploadInstances();
    GlPassStats drawGroups(const Matrix4x4& viewProjection);
    // The end of the group that starts at `begin` in order_: the items one draw call can cover.
    std::size_t groupEnd(std::size_t begin) const;
    // Makes `item`'s program current, its uniforms set once per pass; nullptr when it failed to build.
    GlProgram* useProgram(const Item& item, const Matrix4x4& viewProjection, Bound& bound);
    // Sets `item`'s material colour and texture on the bound program when they are not already there.
    static void useMaterial(const Item& item, Bound& bound);
    // Blending, depth test and depth writes, and the front face, as `item` is drawn.
    static void applyDrawState(const Item& item);
    // Draws the group [begin, end) of order_: its merged copy when it has one, else instanced.
    void drawGroup(std::size_t begin, std::size_t end);
    // The merged copy of an opaque group big enough to be worth one; nullptr otherwise.
    const GlMesh* mergedCopy(std::size_t begin, std::size_t end);
    void setProgramUniforms(GlProgram& program, const Matrix4x4& viewProjection);

    GlResources& resources_;
    struct ProgramSlot {
        std::unique_ptr<GlProgram> program;  // null when it failed to build
        std::uint64_t pass = 0;              // the pass whose camera and lights its uniforms hold
    };
    static int programKey(Variant variant, bool textured, int directional, int point);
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
    } lights_;
};

}  // namespace engine
