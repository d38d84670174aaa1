// Colliders: the shapes the physics world sees on an object. Without a Rigidbody on the object or a parent a
// collider is static; with one it is part of that body. A trigger reports overlaps instead of colliding.
#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

template <class T>
class TypeInfo;
class Mesh;
class Rigidbody;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

// What the physics world builds a shape from, in the collider object's own (unscaled) frame; the world
// compares it every step so any edit of a collider's fields is followed.
struct ColliderDesc {
    ColliderShape shape = ColliderShape::Box;
    Vector3 center;
    Vector3 size = Vector3::one();  // box
    float radius = 0.5f;            // sphere, capsule
    float height = 2;               // capsule, end to end
    int direction = 1;              // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<Mesh> mesh;
    std::uint64_t meshVersion = 0;
    bool operator==(const ColliderDesc&) const = default;
};

class Collider : public Behaviour {
public:
    bool isTrigger = false;

    // The live Rigidbody this collider belongs to (on its object or a parent), or nullptr when static.
    Rigidbody* attachedRigidbody() const;

    virtual ColliderDesc desc() const = 0;

    void onEnable() override;
    void onDisable() override;

protected:
    // Declares the fields every collider shares, for the describe() of each concrete type.
    template <class T>
    static void describeCollider(TypeInfo<T>& t) {
        t.template field<bool>("isTrigger", &T::isTrigger);
    }
};

class BoxCollider : public Collider {
public:
    Vector3 center;
    // A zero component makes a flat box that rays still hit, on its true plane.
    Vector3 size = Vector3::one();
    ColliderDesc desc() const override;
    static void describe(TypeInfo<BoxCollider>& t);
};

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    ColliderDesc desc() const override;
    static void describe(TypeInfo<SphereCollider>& t);
};

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2;   // end to end, caps included
    int direction = 1;  // 0 x, 1 y, 2 z
    ColliderDesc desc() const override;
    static void describe(TypeInfo<CapsuleCollider>& t);
};

// A triangle mesh: this collider's own mesh when set, otherwise the mesh of the object's MeshFilter. Ray hits
// carry the triangle index and the texture coordinate at the hit.
class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> mesh;
    ColliderDesc desc() const override;
    static void describe(TypeInfo<MeshCollider>& t);
};

}  // namespace engine
