// Mesh uploads. Vertices are interleaved (position, normal, uv, colour); arrays a mesh leaves short get
// neutral values so a partly filled mesh still draws instead of reading past its arrays.
#include "engine/render/gl/detail/gl_mesh_cache.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/gl/detail/gl_shader_sources.hpp"
#include "engine/render/mesh.hpp"

namespace engine {
namespace {

// Keeps one GPU copy per live mesh, keyed by the mesh's address. get() compares the stored version
// with the mesh's and calls upload() when they differ, which checks the indices, interleaves the
// vertices and fills the buffers. bindInstances() adds per-instance matrices to a mesh's vertex
// array just before drawing, and sweep() drops entries whose mesh is gone. The vertex layout is
// also handed out through vertexLayout(), so merged copies can share it.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};
// 3 + 3 + 2 + 4 = 12 floats with no padding. Merged batches write plain float arrays in this
// order, so a change to the struct must be made there too.
static_assert(sizeof(Vertex) == GlMeshCache::kVertexFloats * sizeof(float));

constexpr GlVertexAttribute kVertexAttributes[] = {
    {glsl::kPosition, 3, GL_FLOAT, false, offsetof(Vertex, position)},
    {glsl::kNormal, 3, GL_FLOAT, false, offsetof(Vertex, normal)},
    {glsl::kUv, 2, GL_FLOAT, false, offsetof(Vertex, uv)},
    {glsl::kColor, 4, GL_FLOAT, false, offsetof(Vertex, color)},
};
constexpr GlVertexLayout kVertexLayout{kVertexAttributes, sizeof(Vertex)};

// One instance: the model matrix by columns, then the normal matrix by columns.
constexpr std::size_t kFloat = sizeof(float);
// Matrix attributes take one slot per column, so the offsets step by 4 floats for the model and by
// 3 for the normal matrix, ending at float 25.
constexpr GlVertexAttribute kInstanceAttributes[] = {
    {glsl::kModel + 0, 4, GL_FLOAT, false, 0 * kFloat},
    {glsl::kModel + 1, 4, GL_FLOAT, false, 4 * kFloat},
    {glsl::kModel + 2, 4, GL_FLOAT, false, 8 * kFloat},
    {glsl::kModel + 3, 4, GL_FLOAT, false, 12 * kFloat},
    {glsl::kNormalMatrix + 0, 3, GL_FLOAT, false, 16 * kFloat},
    {glsl::kNormalMatrix + 1, 3, GL_FLOAT, false, 19 * kFloat},
    {glsl::kNormalMatrix + 2, 3, GL_FLOAT, false, 22 * kFloat},
};
constexpr std::size_t kInstanceStride = GlMeshCache::kInstanceFloats * kFloat;
constexpr GlVertexLayout kInstanceLayout{kInstanceAttributes, kInstanceStride, 1};

}  // namespace

// Returns null for a null mesh or one that cannot be drawn.
const GlMesh* GlMeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto [it, inserted] = entries_.try_emplace(mesh.get());
    Entry& entry = it->second;
    // A new mesh can be allocated at the address of a dead one. The weak owner tells them apart,
    // and the stale entry is reset so that its version cannot match by chance.
    if (!inserted && entry.owner.lock() != mesh) entry = {};
    if (entry.version != mesh->version()) {
        entry.owner = mesh;
        // Recorded before the upload and whatever its outcome, so a bad mesh is checked and logged
        // once per version, not on every call.
        entry.version = mesh->version();
        upload(*mesh, entry);
    }
    return entry.drawable ? &entry.gpu : nullptr;
}

void GlMeshCache::upload(const Mesh& mesh, Entry& entry) {
    // Stays false through the early returns below, so an edit that breaks a mesh stops it from
    // drawing even though its older buffers still exist.
    entry.drawable = false;
    const std::size_t count = mesh.vertices.size();
    if (mesh.triangles.empty() || count == 0) return;
    for (std::uint32_t index : mesh.triangles) {
        // With 24 vertices the highest valid index is 23. One bad index rejects the whole mesh,
        // since the GPU would read past the vertex buffer.
        if (index >= count) {
            log::error("GL: a mesh indexes vertex " + std::to_string(index) + " of " + std::to_string(count) +
                       "; it is not drawn until its triangles are fixed (call markChanged after editing)");
            return;
        }
    }

    std::vector<Vertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        Vertex& v = vertices[i];
        const Vector3& p = mesh.vertices[i];
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
    }

    GlMesh& gpu = entry.gpu;
    // Created on the first successful upload and reused afterwards; later versions only replace
    // the buffers' contents.
    if (!gpu.vertexArray) {
        gpu.vertexArray = GlVertexArray::create();
        gpu.vertexBuffer = GlBuffer::create();
        gpu.indexBuffer = GlBuffer::create();
    }
    glBindVertexArray(gpu.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    // Needs both the vertex array and the vertex buffer bound, as the attributes record whichever
    // array buffer is current.
    kVertexLayout.enable();
    glBindVertexArray(0);

    gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    entry.drawable = true;
}

const GlVertexLayout& GlMeshCache::vertexLayout() {
    return kVertexLayout;
}

// Points the instance attributes at `offset` bytes into `instances`, so a group can start partway
// through a shared buffer without a base-instance draw call. The vertex array is left bound for
// the draw that follows.
void GlMeshCache::bindInstances(const GlMesh& gpu, const GlBuffer& instances, std::size_t offset) {
    glBindVertexArray(gpu.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, instances.get());
    kInstanceLayout.enable(offset);
}

// Only entries whose mesh has been destroyed go; a living mesh keeps its copy however long it goes
// undrawn.
void GlMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
