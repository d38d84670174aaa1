// Merged copies of groups of small meshes: many renderers of one mesh and material pre-transformed into a
// single world-space vertex buffer, drawn with one plain draw call. A software rasteriser pays per instance
// of an instanced draw; a merged group costs nothing again until one of its members moves, and then only
// that member's vertices are written again.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/object.hpp"
#include "engine/render/gl/detail/gl_mesh_cache.hpp"

namespace engine {

class Mesh;

class GlMergedBatches {
public:
    // Groups smaller than this stay instanced: merging pays off only when the per-instance cost adds up.
    static constexpr std::size_t kMinInstances = 8;
    // Bigger merged buffers would cost more to rebuild, when a member moves, than instancing saves.
    static constexpr std::size_t kMaxVertices = 1 << 18;

    // What a group is: the same renderers keep the same key from frame to frame.
    struct GroupKey {
        const void* mesh;
        const void* material;
        int slot;
        bool mirrored;
        friend bool operator==(const GroupKey&, const GroupKey&) = default;
    };

    struct Member {
        ObjectId transform;
        std::uint64_t version;
        const glm::mat4* model;
        const glm::mat3* normal;
    };

    static bool worthMerging(const Mesh& mesh, std::size_t members);
    // The merged copy of `members` drawing `mesh` for the group `key`; rebuilt when the members changed or
    // the mesh was edited, and a moved member's part rewritten. Its per-instance attributes are left
    // disabled, so the shader reads the identity matrices set by useIdentityInstance.
    const GlMesh* get(const GroupKey& key, const Mesh& mesh, std::span<const Member> members);
    static void useIdentityInstance();
    // Drops the merged copies no group used for a while.
    void endPass();

private:
    struct Entry {
        GlMesh gpu;
        std::vector<Member> members;
        const Mesh* mesh = nullptr;
        std::uint64_t meshVersion = 0;
        std::uint64_t lastUsed = 0;
    };
    void rebuild(Entry& entry, const Mesh& mesh, std::span<const Member> members);
    void update(Entry& entry, const Mesh& mesh, std::span<const Member> members);
    // The member's vertices in world space, laid out as the mesh cache lays them out.
    static void writeMember(const Mesh& mesh, const Member& member, float* out);

    struct KeyHash {
        std::size_t operator()(const GroupKey& k) const {
            std::size_t h = std::hash<const void*>()(k.mesh);
            h = h * 31 + std::hash<const void*>()(k.material);
            return h * 31 + static_cast<std::size_t>(k.slot * 2 + (k.mirrored ? 1 : 0));
        }
    };
    std::unordered_map<GroupKey, Entry, KeyHash> entries_;
    std::uint64_t pass_ = 0;
    std::vector<float> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine
