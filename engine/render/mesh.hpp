// Meshes: positions, normals, texture coordinates, vertex colours and triangle indices, with procedural
// primitives. Faces wind clockwise seen from outside, in the engine's left-handed frame, so for a triangle
// a, b, c the cross product (b - a) x (c - a) points out of the face; the camera keeps that handedness all
// the way to window space, where front faces are clockwise (glFrontFace(GL_CW)).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"

namespace engine {

struct Bounds {
    Vector3 center, size;
    Vector3 min() const { return center - size * 0.5f; }
    Vector3 max() const { return center + size * 0.5f; }
};

class Mesh {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;  // three indices per triangle
    std::string name;                      // "Cube" for the built-in cube; empty for meshes made in code

    // Call after editing the arrays: refreshes the bounds and tells the GPU copy to follow.
    void markChanged();
    void recalculateNormals();
    Bounds bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }
    std::size_t triangleCount() const { return triangles.size() / 3; }

    // Unit primitives centred on the origin (the plane is 10 x 10 on XZ facing up, the quad 1 x 1 on XY
    // facing -z, the cylinder 1 wide and 2 tall, the sphere 1 across).
    static std::shared_ptr<Mesh> cube();
    static std::shared_ptr<Mesh> plane();
    static std::shared_ptr<Mesh> quad();
    static std::shared_ptr<Mesh> cylinder(int segments = 24);
    static std::shared_ptr<Mesh> sphere(int segments = 24, int rings = 16);
    // A primitive by name ("Cube", "Plane", "Quad", "Cylinder", "Sphere"), one instance shared by every
    // caller (copy it before editing); nullptr for other names.
    static std::shared_ptr<Mesh> builtin(std::string_view name);

private:
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace engine
