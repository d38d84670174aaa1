// Collider components: what each one describes to the physics world, and telling the world when they come
// and go.
#include "engine/physics/collider.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/renderers.hpp"

namespace engine {

// Turns collider components into plain descriptions and reports their coming and going to the
// current physics world, if there is one. A collider belongs to the nearest active and enabled
// Rigidbody, found by walking from its own object up through the parents; a disabled body is
// passed over and the walk goes on. Descriptions carry the raw fields, without object scale or
// range checks, which are left to the shape builder.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* body : t->gameObject().getComponents<Rigidbody>())
            if (body->isActiveAndEnabled()) return body;
    return nullptr;
}

void Collider::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->colliderEnabled(*this);
}

void Collider::onDisable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->colliderDisabled(*this);
}

ColliderDesc BoxCollider::desc() const {
    ColliderDesc d;
    d.shape = ColliderShape::Box;
    d.center = center;
    d.size = size;
    return d;
}

void BoxCollider::describe(TypeInfo<BoxCollider>& t) {
    describeCollider(t);
    t.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}

ColliderDesc SphereCollider::desc() const {
    ColliderDesc d;
    d.shape = ColliderShape::Sphere;
    d.center = center;
    d.radius = radius;
    return d;
}

void SphereCollider::describe(TypeInfo<SphereCollider>& t) {
    describeCollider(t);
    t.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
}

// The direction is passed on unchecked; capsuleShape clamps it to 0..2.
ColliderDesc CapsuleCollider::desc() const {
    ColliderDesc d;
    d.shape = ColliderShape::Capsule;
    d.center = center;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    return d;
}

void CapsuleCollider::describe(TypeInfo<CapsuleCollider>& t) {
    describeCollider(t);
    t.field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

// The collider's own mesh wins over the MeshFilter's, which is looked up anew on each call, so
// swapping the filter's mesh changes the description too.
ColliderDesc MeshCollider::desc() const {
    ColliderDesc d;
    d.shape = ColliderShape::Mesh;
    d.mesh = mesh;
    if (!d.mesh)
        if (auto* filter = getComponent<MeshFilter>()) d.mesh = filter->mesh;
    // Two descriptions compare their meshes by pointer, so the version is what reveals an edit
    // made inside the same mesh. Without a mesh it is 0.
    d.meshVersion = d.mesh ? d.mesh->version() : 0;
    return d;
}

void MeshCollider::describe(TypeInfo<MeshCollider>& t) {
    describeCollider(t);
    t.field("mesh", &MeshCollider::mesh);
}

}  // namespace engine
