// Building merged world-space buffers on the CPU.
#include "engine/render/gl/detail/gl_merged_batches.hpp"

#include <algorithm>

#include "engine/render/gl/detail/gl_shader_sources.hpp"
#include "engine/render/mesh.hpp"

namespace engine {
namespace {

// Drawn with the mesh shaders, so laid out as the mesh cache lays out its vertices.
constexpr std::size_t kFloatsPerVertex = GlMeshCache::kVertexFloats;
// Merged copies unused for this many passes are freed (a group that left the view, or a removed prop).
constexpr std::uint64_t kKeepUnusedPasses = 120;

}  // namespace

// Both limits are inclusive. The second bounds the vertices of the whole merged copy, so a heavy
// mesh reaches it with fewer members than a light one.
bool GlMergedBatches::worthMerging(const Mesh& mesh, std::size_t members) {
    return members >= kMinInstances && mesh.vertices.size() * members <= kMaxVertices;
}

// Merged vertices are already in world space, yet the shaders still read instance matrices. An
// attribute whose array is disabled takes the constant set here, and the merged vertex arrays
// enable only the per-vertex slots. Comparing the column number yields the identity: column 1
// becomes (0, 1, 0, 0). These constants belong to the context, not to a vertex array.
void GlMergedBatches::useIdentityInstance() {
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttrib4f(glsl::kModel + column, column == 0, column == 1, column == 2, column == 3);
    for (unsigned column = 0; column < 3; ++column)
        glVertexAttrib3f(glsl::kNormalMatrix + column, column == 0, column == 1, column == 2);
}

// Finds or creates the group's copy and brings it up to date. If mesh, mesh version and the
// sequence of transforms are unchanged, only moved members are rewritten; otherwise everything is
// rebuilt. Members are compared by position, so the same set in another order also rebuilds.
// Returns null when the mesh has no triangles.
const GlMesh* GlMergedBatches::get(const GroupKey& key, const Mesh& mesh, std::span<const Member> members) {
    Entry& entry = entries_[key];
    entry.lastUsed = pass_;
    // A new entry has no indices yet, so it fails here and takes the rebuild path.
    bool same = entry.gpu.indexCount > 0 && entry.mesh == &mesh && entry.meshVersion == mesh.version() &&
                entry.members.size() == members.size();
    for (std::size_t i = 0; same && i < members.size(); ++i)
        same = entry.members[i].transform == members[i].transform;
    if (same)
        update(entry, mesh, members);
    else
        rebuild(entry, mesh, members);
    return entry.gpu.indexCount > 0 ? &entry.gpu : nullptr;
}

// Writes one member's vertices to `out`, which must have room for mesh.vertices.size() *
// kFloatsPerVertex floats. Normals are not renormalised after the matrix.
void GlMergedBatches::writeMember(const Mesh& mesh, const Member& member, float* out) {
    const glm::mat4& model = *member.model;
    const glm::mat3& normal = *member.normal;
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const glm::vec3 p = glm::vec3(model * glm::vec4(mesh.vertices[i].glm(), 1.0f));
        const glm::vec3 n = normal * (i < mesh.normals.size() ? mesh.normals[i].glm() : glm::vec3(0, 1, 0));
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2{};
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        const float vertex[kFloatsPerVertex] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::copy_n(vertex, kFloatsPerVertex, out);
        out += kFloatsPerVertex;
    }
}

// Indices depend only on the mesh and the member count, so a move changes vertices alone. With 24
// vertices per member, `floats` is 24 * 12 = 288; if members 3, 4 and 7 moved, the first write
// covers two members from byte 3 * 288 * 4 = 3456 and the second covers member 7.
void GlMergedBatches::update(Entry& entry, const Mesh& mesh, std::span<const Member> members) {
    const std::size_t floats = mesh.vertices.size() * kFloatsPerVertex;
    bool bound = false;
    // Runs of moved members go up in one write each; the members that stood still are left as they are.
    for (std::size_t begin = 0; begin < members.size();) {
        if (entry.members[begin].version == members[begin].version) {
            ++begin;
            continue;
        }
        std::size_t end = begin;
        while (end < members.size() && entry.members[end].version != members[end].version) {
            // Storing the new version here is what lets the next call skip this member if it stays
            // still.
            entry.members[end] = members[end];
            ++end;
        }
        vertices_.resize((end - begin) * floats);
        for (std::size_t m = begin; m < end; ++m)
            writeMember(mesh, members[m], vertices_.data() + (m - begin) * floats);
        if (!bound) {
            glBindBuffer(GL_ARRAY_BUFFER, entry.gpu.vertexBuffer.get());
            bound = true;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(begin * floats * sizeof(float)),
                        static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data());
        begin = end;
    }
}

void GlMergedBatches::rebuild(Entry& entry, const Mesh& mesh, std::span<const Member> members) {
    entry.mesh = &mesh;
    entry.meshVersion = mesh.version();
    entry.members.assign(members.begin(), members.end());

    const std::size_t count = mesh.vertices.size();
    vertices_.resize(count * members.size() * kFloatsPerVertex);
    indices_.resize(mesh.triangles.size() * members.size());
    std::uint32_t* index = indices_.data();
    for (std::size_t m = 0; m < members.size(); ++m) {
        writeMember(mesh, members[m], vertices_.data() + m * count * kFloatsPerVertex);
        // Shifts the mesh's indices to this member's block of vertices: for member 2 of a
        // 24-vertex mesh the base is 48, so index 5 becomes 53.
        const auto base = static_cast<std::uint32_t>(m * count);
        for (std::uint32_t t : mesh.triangles) *index++ = base + t;
    }

    GlMesh& gpu = entry.gpu;
    if (!gpu.vertexArray) {
        gpu.vertexArray = GlVertexArray::create();
        gpu.vertexBuffer = GlBuffer::create();
        gpu.indexBuffer = GlBuffer::create();
        glBindVertexArray(gpu.vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer.get());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer.get());
        GlMeshCache::vertexLayout().enable();
    } else {
        // Binding the vertex array brings its index buffer back with it, but the array buffer
        // binding is not part of it and must be made separately.
        glBindVertexArray(gpu.vertexArray.get());
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer.get());
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_DYNAMIC_DRAW);
    // Unbound so that a later index buffer binding cannot replace the one recorded in this vertex
    // array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(indices_.size());
}

// Call once per pass, after its get() calls. An entry last used in pass 10 survives while pass_ is
// at most 130 and is erased when it reaches 131.
void GlMergedBatches::endPass() {
    ++pass_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (pass_ - it->second.lastUsed > kKeepUnusedPasses)
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
