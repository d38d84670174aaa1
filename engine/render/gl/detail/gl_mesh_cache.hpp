// GPU copies of meshes: one vertex array with interleaved vertex data and an index buffer per mesh, kept
// while the mesh lives and re-uploaded when its version changes.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/detail/gl_objects.hpp"
#include "engine/render/gl/detail/gl_vertex_layout.hpp"

namespace engine {

class Mesh;

struct GlMesh {
    GlVertexArray vertexArray;
    GlBuffer vertexBuffer;
    GlBuffer indexBuffer;
    GLsizei indexCount = 0;
};

class GlMeshCache {
public:
    // Floats per instance in the instance buffer: the model matrix, then the normal matrix.
    static constexpr std::size_t kInstanceFloats = 16 + 9;

    // The GPU copy of `mesh`, uploaded or refreshed as needed; nullptr for a mesh that cannot be drawn
    // (no triangles, or indices past its vertices, which is logged once per version).
    const GlMesh* get(const std::shared_ptr<Mesh>& mesh);
    // Floats per vertex of an uploaded mesh: position, normal, uv, colour, interleaved.
    static constexpr std::size_t kVertexFloats = 3 + 3 + 2 + 4;

    // Points the per-instance attributes of `gpu` at `offset` bytes into `instances`.
    static void bindInstances(const GlMesh& gpu, const GlBuffer& instances, std::size_t offset);
    // How an uploaded mesh's vertices lie, kVertexFloats each: anything that draws with the mesh shaders
    // fills its buffers this way.
    static const GlVertexLayout& vertexLayout();
    // Drops the copies of meshes that no longer exist (an address can be reused by a new mesh).
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        std::uint64_t version = 0;
        bool drawable = false;
        GlMesh gpu;
    };
    void upload(const Mesh& mesh, Entry& entry);

    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
