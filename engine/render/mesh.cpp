// Mesh bookkeeping and the procedural primitives. Every primitive winds its faces clockwise seen from
// outside, so (b - a) x (c - a) of each triangle points the way its normals do.
#include "engine/render/mesh.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace engine {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

std::uint32_t index(const Mesh& m) {
    return static_cast<std::uint32_t>(m.vertices.size());
}

void addVertex(Mesh& m, Vector3 position, Vector3 normal, Vector2 uv) {
    m.vertices.push_back(position);
    m.normals.push_back(normal);
    m.uv.push_back(uv);
}

void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// A flat rectangle centred on `center`. `right` and `up` are half extents as seen by a viewer in front
// of the face, so its normal is up x right.
void addFace(Mesh& m, Vector3 center, Vector3 right, Vector3 up) {
    Vector3 normal = Vector3::cross(up, right).normalized();
    std::uint32_t first = index(m);
    addVertex(m, center - right - up, normal, {0, 0});
    addVertex(m, center - right + up, normal, {0, 1});
    addVertex(m, center + right + up, normal, {1, 1});
    addVertex(m, center + right - up, normal, {1, 0});
    addTriangle(m, first, first + 1, first + 2);
    addTriangle(m, first, first + 2, first + 3);
}

// Quads between two columns of a grid whose columns run to the viewer's right and rows upwards.
void addGrid(Mesh& m, std::uint32_t first, int columns, int rows, bool skipDegenerate) {
    auto at = [&](int column, int row) {
        return first + static_cast<std::uint32_t>(row * (columns + 1) + column);
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            std::uint32_t a = at(column, row), b = at(column, row + 1), c = at(column + 1, row + 1),
                          d = at(column + 1, row);
            // At a sphere's poles one triangle of each quad has no area.
            if (!skipDegenerate || row != rows - 1) addTriangle(m, a, b, c);
            if (!skipDegenerate || row != 0) addTriangle(m, a, c, d);
        }
    }
}

std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    m->markChanged();
    return m;
}

}  // namespace

void Mesh::markChanged() {
    if (vertices.empty()) {
        bounds_ = {};
    } else {
        Vector3 lo = vertices.front(), hi = vertices.front();
        for (const Vector3& v : vertices) {
            lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
            hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        }
        bounds_ = {(lo + hi) * 0.5f, hi - lo};
    }
    ++version_;
}

void Mesh::recalculateNormals() {
    // Summing unnormalised face normals weights each face by its area.
    std::vector<Vector3> sum(vertices.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        std::uint32_t a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        Vector3 face = Vector3::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    normals.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) normals[i] = sum[i].normalized();
    ++version_;
}

std::shared_ptr<Mesh> Mesh::cube() {
    auto m = std::make_shared<Mesh>();
    const float h = 0.5f;
    addFace(*m, {0, 0, -h}, {h, 0, 0}, {0, h, 0});   // back (-z), seen from behind the cube
    addFace(*m, {0, 0, h}, {-h, 0, 0}, {0, h, 0});   // front (+z)
    addFace(*m, {h, 0, 0}, {0, 0, h}, {0, h, 0});    // right (+x)
    addFace(*m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0});  // left (-x)
    addFace(*m, {0, h, 0}, {h, 0, 0}, {0, 0, h});    // top (+y)
    addFace(*m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h});  // bottom (-y)
    return finish(m, "Cube");
}

std::shared_ptr<Mesh> Mesh::plane() {
    auto m = std::make_shared<Mesh>();
    constexpr int kCells = 10;
    // Seen from above the viewer's right is +x and up is +z.
    for (int row = 0; row <= kCells; ++row)
        for (int column = 0; column <= kCells; ++column) {
            float u = static_cast<float>(column) / kCells, v = static_cast<float>(row) / kCells;
            addVertex(*m, {u * 10 - 5, 0, v * 10 - 5}, Vector3::up(), {u, v});
        }
    addGrid(*m, 0, kCells, kCells, false);
    return finish(m, "Plane");
}

std::shared_ptr<Mesh> Mesh::quad() {
    auto m = std::make_shared<Mesh>();
    addFace(*m, Vector3::zero(), {0.5f, 0, 0}, {0, 0.5f, 0});
    return finish(m, "Quad");
}

std::shared_ptr<Mesh> Mesh::cylinder(int segments) {
    segments = std::max(segments, 3);
    auto m = std::make_shared<Mesh>();
    const float r = 0.5f;
    // Side: the angle grows from +x towards +z, which is to the right of a viewer outside looking in.
    for (int row = 0; row <= 1; ++row)
        for (int i = 0; i <= segments; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(segments), angle = u * kTau;
            Vector3 out{std::cos(angle), 0, std::sin(angle)};
            addVertex(*m, {out.x * r, row == 0 ? -1.0f : 1.0f, out.z * r}, out, {u, static_cast<float>(row)});
        }
    addGrid(*m, 0, segments, 1, false);
    for (float y : {1.0f, -1.0f}) {
        Vector3 normal{0, y, 0};
        std::uint32_t center = index(*m);
        addVertex(*m, {0, y, 0}, normal, {0.5f, 0.5f});
        for (int i = 0; i < segments; ++i) {
            float angle = kTau * static_cast<float>(i) / static_cast<float>(segments);
            float x = std::cos(angle), z = std::sin(angle);
            addVertex(*m, {x * r, y, z * r}, normal, {x * 0.5f + 0.5f, z * 0.5f + 0.5f});
        }
        for (int i = 0; i < segments; ++i) {
            std::uint32_t a = center + 1 + static_cast<std::uint32_t>(i);
            std::uint32_t b = center + 1 + static_cast<std::uint32_t>((i + 1) % segments);
            if (y > 0)
                addTriangle(*m, center, b, a);
            else
                addTriangle(*m, center, a, b);
        }
    }
    return finish(m, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    auto m = std::make_shared<Mesh>();
    for (int row = 0; row <= rings; ++row) {
        float v = static_cast<float>(row) / static_cast<float>(rings);
        float latitude = (v - 0.5f) * std::numbers::pi_v<float>;
        for (int i = 0; i <= segments; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(segments), angle = u * kTau;
            Vector3 out{std::cos(latitude) * std::cos(angle), std::sin(latitude),
                        std::cos(latitude) * std::sin(angle)};
            addVertex(*m, out * 0.5f, out, {u, v});
        }
    }
    addGrid(*m, 0, segments, rings, true);
    return finish(m, "Sphere");
}

std::shared_ptr<Mesh> Mesh::builtin(std::string_view name) {
    using Maker = std::shared_ptr<Mesh> (*)();
    static const std::map<std::string, Maker, std::less<>> makers = {
        {"Cube", &Mesh::cube},
        {"Plane", &Mesh::plane},
        {"Quad", &Mesh::quad},
        {"Cylinder", [] { return Mesh::cylinder(); }},
        {"Sphere", [] { return Mesh::sphere(); }},
    };
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> made;
    auto maker = makers.find(name);
    if (maker == makers.end()) return nullptr;
    auto& mesh = made[maker->first];
    if (!mesh) mesh = maker->second();
    return mesh;
}

}  // namespace engine
