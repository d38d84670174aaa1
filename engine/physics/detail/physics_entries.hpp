// The physics world's record of each collider and body: the Bullet objects made for it and what they were
// made from, so each step can tell what changed in the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/object.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/collider_shape.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

struct BodyEntry;

// Set as a Bullet object's user index 2, so filters and queries know what its user pointer is.
enum class ObjectKind { Collider = 1, Body = 2 };
// Bits of a Bullet object's user index.
constexpr int kMovableFlag = 1;  // belongs to a body: may meet static things
constexpr int kTriggerFlag = 2;

struct ColliderEntry {
    Ref<Collider> collider;
    bool detached = false;  // no longer live; removed at the next sync
    // What the shape and placement were built from.
    ColliderDesc desc;
    Vector3 scale;
    bool trigger = false;
    int layer = 0;
    std::uint64_t transformVersion = ~0ull;
    std::unique_ptr<ColliderShape3D> shape;
    bool shapeProblemReported = false;
    // Its own Bullet object: in the world for static colliders and for triggers; for solid colliders of a
    // body (which are children of the body's compound) only what ray tests report against.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    bool placed = false;  // in the world, or in its body's lists
    BodyEntry* body = nullptr;
    btTransform local = btTransform::getIdentity();  // pose in the body's frame
    int childIndex = -1;                             // in the body's compound
    bool onBodyObject = false;                       // shares the body's transform
    std::uint64_t key = 0;

    btTransform worldPose() const;
};

struct BodyEntry {
    Ref<Rigidbody> rigidbody;
    std::uint64_t key = 0;
    int id = 0;  // user index 3 of every Bullet object of this body, so a body never meets itself
    std::vector<ColliderEntry*> solids, triggers;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;  // a body with no solid collider
    std::unique_ptr<btRigidBody> body;
    bool dirty = true;
    bool going = false;  // its rigidbody left; the entry goes in this sync
    // What the Bullet body was built from.
    float mass = 0, drag = 0, angularDrag = 0, sleepThreshold = 0;
    bool kinematic = false, useGravity = true;
    int layer = 0;
    std::uint64_t transformVersion = ~0ull;
    btTransform written = btTransform::getIdentity();  // the pose last written back to the transform
    btVector3 velocityBeforeStep{0, 0, 0};

    bool dynamic() const { return body && !kinematic; }
};

inline std::uint64_t objectKey(ObjectId id) {
    return (std::uint64_t{id.slot} << 32) | id.generation;
}

inline btTransform ColliderEntry::worldPose() const {
    if (body && body->body && !inWorld) return body->body->getWorldTransform() * local;
    return object->getWorldTransform();
}

// The physics world's side of a Rigidbody's pending values.
struct RigidbodyAccess {
    static Vector3& velocity(Rigidbody& r) { return r.velocity_; }
    static Vector3& angularVelocity(Rigidbody& r) { return r.angularVelocity_; }
    static bool& velocitySet(Rigidbody& r) { return r.velocitySet_; }
    static bool& angularVelocitySet(Rigidbody& r) { return r.angularVelocitySet_; }
    static Vector3& pendingForce(Rigidbody& r) { return r.pendingForce_; }
    static Vector3& pendingVelocityChange(Rigidbody& r) { return r.pendingVelocityChange_; }
};

}  // namespace engine
