// Keeping the Bullet world in step with the scene: every sync compares what each entry was built from with
// the components and transforms now, and rebuilds or moves only what changed.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/physics_world_impl.hpp"

namespace engine {
namespace {

btTransform poseOf(const Transform& t, Vector3 center = {}) {
    return toBt(t.transformPoint(center), t.rotation());
}

// Bullet scales velocity by (1 - damping)^dt; drag here means v /= 1 + drag * dt on each fixed step.
float dampingFor(float drag) {
    if (!(drag > 0)) return 0;
    float perStep = 1.0f / (1.0f + drag * PhysicsWorld::kFixedStep);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / PhysicsWorld::kFixedStep), 0.0f, 1.0f);
}

// A collider's pose in its body's frame. One on the body's own object with no centre offset sits exactly at
// the body's origin, so the body can take its shape as it is.
btTransform localPose(const Collider& c, const Rigidbody& r, Vector3 center) {
    if (&c.gameObject() == &r.gameObject() && center == Vector3::zero()) return btTransform::getIdentity();
    return poseOf(r.transform()).inverse() * poseOf(c.transform(), center);
}

// What a one-child compound would give: the inertia of the box around the shape, so that bodies move the
// same whichever way their shape is held.
btVector3 boxInertia(const btCollisionShape& shape, float mass) {
    btVector3 min, max;
    shape.getAabb(btTransform::getIdentity(), min, max);
    btVector3 size = max - min;
    return mass / 12.0f *
           btVector3(size.y() * size.y() + size.z() * size.z(), size.x() * size.x() + size.z() * size.z(),
                     size.x() * size.x() + size.y() * size.y());
}

void remove(std::vector<ColliderEntry*>& list, ColliderEntry* e) {
    list.erase(std::remove(list.begin(), list.end(), e), list.end());
}

}  // namespace

// Layers are 0..31: GameObject::setLayer refuses anything else.
int PhysicsWorld::Impl::groupOf(int layer) const {
    assert(layer >= 0 && layer < Layers::kCount);
    return std::bit_cast<int>(Layers::mask(layer));
}
int PhysicsWorld::Impl::maskOf(int layer) const {
    assert(layer >= 0 && layer < Layers::kCount);
    return std::bit_cast<int>(matrix[layer & 31]);
}

void PhysicsWorld::Impl::sync() {
    // Everything is compared here, so what moved so far needs no second look.
    if (runtime) runtime->scene().takeMovedTransforms();
    if (structureDirty) syncStructure();
    for (auto& b : bodies) syncBody(*b);
    for (auto& e : colliders) syncCollider(*e);
    for (auto& b : bodies)
        if (b->dirty) rebuildBody(*b);
}

void PhysicsWorld::Impl::syncMoved() {
    for (ObjectId id : runtime->scene().takeMovedTransforms()) {
        auto* t = dynamic_cast<Transform*>(Object::resolve(id));
        if (!t) continue;
        for (Rigidbody* r : t->gameObject().getComponents<Rigidbody>())
            if (BodyEntry* b = bodies.find(objectKey(r->id()))) syncBody(*b);
        for (Collider* c : t->gameObject().getComponents<Collider>())
            if (ColliderEntry* e = colliders.find(objectKey(c->id()))) syncCollider(*e);
    }
}

void PhysicsWorld::Impl::syncStructure() {
    structureDirty = false;
    colliders.eraseIf([&](ColliderEntry& e) {
        if (!e.detached && e.collider) return false;
        unplace(e);
        departed.push_back(e.key);
        return true;
    });
    bool bodiesGo = false;
    for (auto& b : bodies) {
        Rigidbody* r = b->rigidbody.get();
        b->going = !r || !r->isActiveAndEnabled();
        if (!b->going) continue;
        bodiesGo = true;
        for (ColliderEntry* e : std::vector<ColliderEntry*>(b->solids)) unplace(*e);
        for (ColliderEntry* e : std::vector<ColliderEntry*>(b->triggers)) unplace(*e);
        if (b->body) world.removeRigidBody(b->body.get());
    }
    if (bodiesGo) {
        // One walk over the colliders for all the bodies that go, not one per body.
        for (auto& e : colliders)
            if (e->body && e->body->going) e->body = nullptr;
        bodies.eraseIf([](const BodyEntry& b) { return b.going; });
    }
    for (auto& e : colliders) {
        Rigidbody* owner = e->collider->attachedRigidbody();
        BodyEntry* wanted = owner ? &bodyFor(*owner) : nullptr;
        if (wanted == e->body) continue;
        unplace(*e);
        e->body = wanted;
    }
}

BodyEntry& PhysicsWorld::Impl::bodyFor(Rigidbody& r) {
    BodyEntry& b = bodies.obtain(objectKey(r.id()));
    if (!b.rigidbody) {
        b.rigidbody = Ref<Rigidbody>(&r);
        r.transform().setTracked(true);
        b.id = nextBodyId++;
    }
    return b;
}

void PhysicsWorld::Impl::syncBody(BodyEntry& b) {
    Rigidbody* r = b.rigidbody.get();
    if (!r) return;
    float mass = r->mass;
    if (!(mass > 0) || !std::isfinite(mass)) mass = 0;
    if (mass != b.mass || r->isKinematic != b.kinematic || r->useGravity != b.useGravity ||
        r->drag != b.drag || r->angularDrag != b.angularDrag || r->sleepThreshold != b.sleepThreshold ||
        r->gameObject().layer() != b.layer)
        b.dirty = true;
    if (b.dirty || !b.body) return;
    Transform& t = r->transform();
    if (t.version() == b.transformVersion) return;
    // Moved by its transform: a kinematic body is carried there (Bullet derives the velocity it pushes
    // with), a dynamic one is put there keeping its velocity.
    btTransform pose = poseOf(t);
    b.body->setWorldTransform(pose);
    if (!b.kinematic) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    world.updateSingleAabb(b.body.get());
    b.written = pose;
    b.transformVersion = t.version();
    placeBodyTriggers(b);
}

void PhysicsWorld::Impl::placeBodyTriggers(BodyEntry& b) {
    if (!b.body) return;
    for (ColliderEntry* e : b.triggers) {
        e->object->setWorldTransform(b.body->getWorldTransform() * e->local);
        if (e->inWorld) world.updateSingleAabb(e->object.get());
    }
}

void PhysicsWorld::Impl::syncCollider(ColliderEntry& e) {
    Collider* c = e.collider.get();
    if (!c || e.detached) return;
    Transform& t = c->transform();
    bool moved = t.version() != e.transformVersion;
    if (moved) {
        // A re-parented collider may have joined or left a body.
        Rigidbody* owner = c->attachedRigidbody();
        BodyEntry* wanted = owner ? &bodyFor(*owner) : nullptr;
        if (wanted != e.body) {
            unplace(e);
            e.body = wanted;
        }
    }
    ColliderDesc desc = c->desc();
    // The scale is part of the pose, so an unmoved transform keeps it.
    Vector3 scale = moved || !e.object ? t.lossyScale() : e.scale;
    bool reshape = !e.object || desc != e.desc || !(scale == e.scale);
    bool trigger = c->isTrigger;
    int layer = c->gameObject().layer();
    if (reshape || trigger != e.trigger || layer != e.layer || !e.placed) {
        unplace(e);
        if (reshape) {
            e.desc = desc;
            e.scale = scale;
            std::string problem;
            e.shape = buildColliderShape(desc, scale, problem);
            if (!e.object) {
                e.object = std::make_unique<btCollisionObject>();
                e.object->setUserPointer(&e);
                e.object->setUserIndex2(static_cast<int>(ObjectKind::Collider));
            }
            if (!e.shape) {
                log::error(std::string(c->typeName()) + " of \"" + c->gameObject().path() + "\" " + problem);
                e.object->setCollisionShape(nullptr);
                return;
            }
            e.object->setCollisionShape(e.shape->shape.get());
        }
        if (!e.shape) return;
        e.trigger = trigger;
        e.layer = layer;
        place(e);
        moved = true;
    }
    if (!moved || !e.shape) return;
    btTransform pose = poseOf(t, desc.center);
    e.transformVersion = t.version();
    if (!e.body) {
        e.object->setWorldTransform(pose);
        if (e.inWorld) {
            world.updateSingleAabb(e.object.get());
            // Awake for one sub-step, so contacts with sleeping bodies are measured again where it is now.
            e.object->forceActivationState(ACTIVE_TAG);
            movedStatics.push_back(e.key);
        }
        return;
    }
    Rigidbody* r = e.body->rigidbody.get();
    if (!r) return;
    btTransform local = localPose(*c, *r, desc.center);
    if (samePose(local, e.local)) return;
    e.local = local;
    if (e.trigger) {
        placeBodyTriggers(*e.body);
    } else if (e.body->compound && e.childIndex >= 0 &&
               e.childIndex < e.body->compound->getNumChildShapes()) {
        e.body->compound->updateChildTransform(e.childIndex, local, true);
        if (e.body->body) world.updateSingleAabb(e.body->body.get());
    } else {
        e.body->dirty = true;
    }
}

void PhysicsWorld::Impl::place(ColliderEntry& e) {
    btCollisionObject& o = *e.object;
    int flags =
        btCollisionObject::CF_STATIC_OBJECT | (e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0);
    o.setCollisionFlags(flags);
    o.setUserIndex((e.trigger ? kTriggerFlag : 0) | (e.body ? kMovableFlag : 0));
    o.setUserIndex3(e.body ? e.body->id : 0);
    Collider* c = e.collider.get();
    if (e.body) {
        Rigidbody* r = e.body->rigidbody.get();
        e.onBodyObject = c && r && &c->gameObject() == &r->gameObject();
        if (c && r) e.local = localPose(*c, *r, e.desc.center);
        if (!e.trigger) {
            e.body->solids.push_back(&e);
            e.body->dirty = true;
            e.placed = true;
            return;
        }
        e.body->triggers.push_back(&e);
        if (e.body->body) o.setWorldTransform(e.body->body->getWorldTransform() * e.local);
    } else if (c) {
        o.setWorldTransform(poseOf(c->transform(), e.desc.center));
    }
    // Static things sleep, so a resting body and the ground stop being tested until something moves; a
    // body's triggers stay awake to meet static things.
    o.forceActivationState(e.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    world.addCollisionObject(&o, groupOf(e.layer), maskOf(e.layer));
    e.inWorld = true;
    e.placed = true;
}

void PhysicsWorld::Impl::unplace(ColliderEntry& e) {
    if (e.inWorld) world.removeCollisionObject(e.object.get());
    e.inWorld = false;
    e.placed = false;
    if (e.body) {
        auto before = e.body->solids.size();
        remove(e.body->solids, &e);
        if (e.body->solids.size() != before) e.body->dirty = true;
        remove(e.body->triggers, &e);
    }
    e.childIndex = -1;
}

void PhysicsWorld::Impl::rebuildBody(BodyEntry& b) {
    b.dirty = false;
    Rigidbody* r = b.rigidbody.get();
    if (!r) return;
    if (!(r->mass > 0) || !std::isfinite(r->mass))
        log::error("Rigidbody of \"" + r->gameObject().path() + "\" has mass " + std::to_string(r->mass) +
                   "; a mass must be above zero, so it moves as if it weighed 1");
    b.mass = r->mass > 0 && std::isfinite(r->mass) ? r->mass : 0;
    b.kinematic = r->isKinematic;
    b.useGravity = r->useGravity;
    b.drag = r->drag;
    b.angularDrag = r->angularDrag;
    b.sleepThreshold = r->sleepThreshold;
    b.layer = r->gameObject().layer();

    if (b.body) world.removeRigidBody(b.body.get());
    // A lone collider at the body's origin is the body's shape; the narrowphase then meets it without going
    // through a compound.
    const bool lone = b.solids.size() == 1 && samePose(b.solids.front()->local, btTransform::getIdentity());
    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = nullptr;
    if (lone) {
        shape = b.solids.front()->shape->shape.get();
    } else if (!b.solids.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            b.solids[i]->childIndex = static_cast<int>(i);
            compound->addChildShape(b.solids[i]->local, b.solids[i]->shape->shape.get());
        }
        shape = compound.get();
    } else {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.01f);
        shape = b.placeholder.get();
    }
    float mass = b.kinematic ? 0 : (b.mass > 0 ? b.mass : 1);
    btVector3 inertia(0, 0, 0);
    if (mass > 0) {
        if (lone)
            inertia = boxInertia(*shape, mass);
        else
            shape->calculateLocalInertia(mass, inertia);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    Transform& t = r->transform();
    info.m_startWorldTransform = poseOf(t);
    info.m_linearDamping = dampingFor(b.drag);
    info.m_angularDamping = dampingFor(b.angularDrag);
    info.m_linearSleepingThreshold = std::max(b.sleepThreshold, 0.0f);
    info.m_angularSleepingThreshold = std::max(b.sleepThreshold, 0.0f);
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&b);
    body->setUserIndex(kMovableFlag);
    body->setUserIndex2(static_cast<int>(ObjectKind::Body));
    body->setUserIndex3(b.id);
    if (b.kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        RigidbodyAccess::velocity(*r) = {};
        RigidbodyAccess::angularVelocity(*r) = {};
    } else {
        if (!b.useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setLinearVelocity(toBt(RigidbodyAccess::velocity(*r)));
        body->setAngularVelocity(toBt(RigidbodyAccess::angularVelocity(*r)));
    }
    // A body with no solid collider still carries its triggers but touches nothing.
    world.addRigidBody(body.get(), groupOf(b.layer), b.solids.empty() ? 0 : maskOf(b.layer));
    if (!b.useGravity) body->setGravity(btVector3(0, 0, 0));
    b.body = std::move(body);
    b.compound = std::move(compound);
    b.written = info.m_startWorldTransform;
    b.transformVersion = t.version();
    placeBodyTriggers(b);
}

void PhysicsWorld::Impl::clearAll() {
    for (auto& e : colliders)
        if (e->inWorld) world.removeCollisionObject(e->object.get());
    for (auto& b : bodies)
        if (b->body) world.removeRigidBody(b->body.get());
    colliders.clear();
    bodies.clear();
    departed.clear();
    contacts.clear();
    accumulator = 0;
    structureDirty = true;
}

}  // namespace engine
