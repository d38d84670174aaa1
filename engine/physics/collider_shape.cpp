// Shapes for colliders: object scale times collider size, baked into the Bullet shape.
#include "engine/physics/detail/collider_shape.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/render/mesh.hpp"

namespace engine {
namespace {

// Builds a Bullet shape from a collider's description with the object's scale multiplied in, so
// the shape itself needs no scaling afterwards. Boxes, spheres and capsules use the scale's
// magnitude, while mesh vertices keep its sign and so are mirrored by a negative one. The result
// also holds the true dimensions and the buffers a mesh shape points into, so it must outlive any
// use of that shape.
Vector3 absolute(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

std::unique_ptr<ColliderShape3D> boxShape(const ColliderDesc& desc, Vector3 scale) {
    auto out = std::make_unique<ColliderShape3D>();
    Vector3 half = absolute(Vector3::scale(desc.size, scale)) * 0.5f;
    out->halfExtents = half;
    // The true half extents are saved before this step. Size (2, 0, 1) at scale one keeps (1, 0,
    // 0.5) for rays, while Bullet gets (1, 0.001, 0.5).
    for (int axis = 0; axis < 3; ++axis)
        if (!(half[axis] > 0)) half[axis] = kFlatHalfThickness;
    out->shape = std::make_unique<btBoxShape>(toBt(half));
    return out;
}

std::unique_ptr<ColliderShape3D> capsuleShape(const ColliderDesc& desc, Vector3 scale) {
    Vector3 s = absolute(scale);
    int axis = std::clamp(desc.direction, 0, 2);
    // The larger of the two cross-axis scales sets the radius, since a capsule must stay round.
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float radius = std::max(desc.radius * across, 1e-4f);
    // Bullet's capsule height runs between the cap centres, so both caps come off the full height.
    // Radius 0.5 and height 2 along y at scale (1, 3, 2) give radius 1 and straight 6 - 2 = 4.
    // When the caps use up the whole height, 0 remains and the capsule is a sphere.
    float straight = std::max(desc.height * s[axis] - 2 * radius, 0.0f);
    auto out = std::make_unique<ColliderShape3D>();
    out->radius = radius;
    out->halfStraight = straight / 2;
    out->axis = axis;
    if (axis == 0)
        out->shape = std::make_unique<btCapsuleShapeX>(radius, straight);
    else if (axis == 1)
        out->shape = std::make_unique<btCapsuleShape>(radius, straight);
    else
        out->shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
    return out;
}

std::unique_ptr<ColliderShape3D> meshShape(const ColliderDesc& desc, Vector3 scale, std::string& problem) {
    const Mesh* mesh = desc.mesh.get();
    if (!mesh || mesh->triangles.size() < 3) {
        problem = "has no mesh with triangles (set its mesh or give the object a MeshFilter)";
        return nullptr;
    }
    auto out = std::make_unique<ColliderShape3D>();
    out->mesh = desc.mesh;
    out->vertices.reserve(mesh->vertices.size() * 3);
    for (Vector3 v : mesh->vertices) {
        Vector3 scaled = Vector3::scale(v, scale);
        out->vertices.insert(out->vertices.end(), {scaled.x, scaled.y, scaled.z});
    }
    // Leftover indices that do not complete a triangle are ignored: 7 indices give 6 usable ones.
    std::size_t usable = mesh->triangles.size() / 3 * 3;
    out->indices.reserve(usable);
    for (std::size_t i = 0; i < usable; ++i) {
        std::uint32_t index = mesh->triangles[i];
        // Bullet would read past the vertex buffer on such an index, so the whole mesh is refused.
        if (index >= mesh->vertices.size()) {
            problem = "has a mesh whose triangle " + std::to_string(i / 3) + " names a vertex past its " +
                      std::to_string(mesh->vertices.size()) + " vertices";
            return nullptr;
        }
        out->indices.push_back(static_cast<int>(index));
    }
    // Bullet keeps these pointers rather than copying the data, so both vectors must be full
    // before this point and must not grow later.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(usable / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(out->vertices.data());
    part.m_vertexStride = 3 * sizeof(float);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    out->arrays = std::make_unique<btTriangleIndexVertexArray>();
    out->arrays->addIndexedMesh(part, PHY_INTEGER);
    out->shape = std::make_unique<btBvhTriangleMeshShape>(out->arrays.get(), true);
    return out;
}

}  // namespace

// Only the mesh case can fail and set `problem`; the others raise tiny or zero dimensions to a
// minimum.
std::unique_ptr<ColliderShape3D> buildColliderShape(const ColliderDesc& desc, Vector3 scale,
                                                    std::string& problem) {
    switch (desc.shape) {
        case ColliderShape::Box:
            return boxShape(desc, scale);
        case ColliderShape::Sphere: {
            Vector3 s = absolute(scale);
            auto out = std::make_unique<ColliderShape3D>();
            // A sphere stays round under uneven scale by taking the largest: radius 0.5 at scale
            // (1, -3, 2) becomes 1.5.
            out->radius = std::max(desc.radius * std::max({s.x, s.y, s.z}), 1e-4f);
            out->shape = std::make_unique<btSphereShape>(out->radius);
            return out;
        }
        case ColliderShape::Capsule:
            return capsuleShape(desc, scale);
        case ColliderShape::Mesh:
            return meshShape(desc, scale, problem);
    }
    return nullptr;
}

}  // namespace engine
