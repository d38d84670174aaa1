// Builds the Bullet shape of one collider from its description and its object's scale, and keeps the data a
// triangle mesh shape points into.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider.hpp"

namespace engine {

struct ColliderShape3D {
    std::unique_ptr<btCollisionShape> shape;
    // The true scaled dimensions, for exact ray tests: a box with a zero size along an axis is given a
    // sliver of thickness for Bullet, but rays meet it on its true plane.
    Vector3 halfExtents;     // box
    float radius = 0;        // sphere, capsule
    float halfStraight = 0;  // capsule: half the length between the centres of its caps
    int axis = 1;            // capsule
    // Triangle meshes: the scaled vertices and indices Bullet reads, and the mesh for texture coordinates.
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::shared_ptr<Mesh> mesh;
};

// Half the thickness a flat box is given, in metres.
constexpr float kFlatHalfThickness = 1e-3f;

// nullptr with `problem` set when the description cannot make a shape (a mesh collider without a mesh).
std::unique_ptr<ColliderShape3D> buildColliderShape(const ColliderDesc& desc, Vector3 scale,
                                                    std::string& problem);

}  // namespace engine
