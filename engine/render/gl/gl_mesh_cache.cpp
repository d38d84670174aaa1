// Mesh uploads. Vertices are interleaved (position, normal, uv, colour); arrays a mesh leaves short get
// neutral values so a partly filled mesh still draws instead of reading past its arrays.
#include "engine/render/gl/gl_mesh_cache.hpp"

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/gl/gl_shader_sources.hpp"
#include "engine/render/mesh.hpp"

namespace engine {
namespace {

struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};
static_assert(sizeof(Vertex) == GlMeshCache::kVertexFloats * sizeof(float));

constexpr std::size_t kInstanceStride = sizeof(float) * GlMeshCache::kInstanceFloats;

void* offsetOf(std::size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, entry] : entries_) release(entry.gpu);
}

void GlMeshCache::release(GlMesh& gpu) {
    if (gpu.vertexArray) glDeleteVertexArrays(1, &gpu.vertexArray);
    if (gpu.vertexBuffer) glDeleteBuffers(1, &gpu.vertexBuffer);
    if (gpu.indexBuffer) glDeleteBuffers(1, &gpu.indexBuffer);
    gpu = {};
}

const GlMesh* GlMeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto [it, inserted] = entries_.try_emplace(mesh.get());
    Entry& entry = it->second;
    if (!inserted && entry.owner.lock() != mesh) {
        release(entry.gpu);
        entry = {};
    }
    if (entry.version != mesh->version()) {
        entry.owner = mesh;
        entry.version = mesh->version();
        upload(*mesh, entry);
    }
    return entry.drawable ? &entry.gpu : nullptr;
}

void GlMeshCache::upload(const Mesh& mesh, Entry& entry) {
    entry.drawable = false;
    const std::size_t count = mesh.vertices.size();
    if (mesh.triangles.empty() || count == 0) return;
    for (std::uint32_t index : mesh.triangles) {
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
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(std::uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);

    describeVertices();
    for (unsigned i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(glsl::kModel + i);
        glVertexAttribDivisor(glsl::kModel + i, 1);
    }
    glBindVertexArray(0);

    gpu.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    entry.drawable = true;
}

void GlMeshCache::describeVertices() {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(glsl::kPosition);
    glVertexAttribPointer(glsl::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          offsetOf(offsetof(Vertex, position)));
    glEnableVertexAttribArray(glsl::kNormal);
    glVertexAttribPointer(glsl::kNormal, 3, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(glsl::kUv);
    glVertexAttribPointer(glsl::kUv, 2, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(glsl::kColor);
    glVertexAttribPointer(glsl::kColor, 4, GL_FLOAT, GL_FALSE, stride, offsetOf(offsetof(Vertex, color)));
}

void GlMeshCache::bindInstances(const GlMesh& gpu, GLuint instances, std::size_t offset) {
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    const auto stride = static_cast<GLsizei>(kInstanceStride);
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttribPointer(glsl::kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              offsetOf(offset + column * 4 * sizeof(float)));
    for (unsigned column = 0; column < 3; ++column)
        glVertexAttribPointer(glsl::kNormalMatrix + column, 3, GL_FLOAT, GL_FALSE, stride,
                              offsetOf(offset + (16 + column * 3) * sizeof(float)));
}

void GlMeshCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
