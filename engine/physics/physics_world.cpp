// The physics world's frame: sync with the scene, fixed sub-steps of scaled time, contacts after each
// sub-step, poses written back, then the contact callbacks.
#include "engine/physics/physics_world.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/physics_world_impl.hpp"

namespace engine {
namespace {

// Runs the physics frame and holds the static entry points to it. Changes to colliders and bodies
// set structureDirty, and physicsStep brings the Bullet world up to date through sync before any
// time passes. Each sub-step then hands over the velocities and forces waiting on the rigidbodies,
// lets Bullet advance by one fixed step and gathers contacts. Poses go back to the transforms
// once, after the last sub-step, and the contact callbacks follow. The static Physics functions
// forward to the world of the current context.
bool validLayer(int layer, const char* what) {
    if (layer >= 0 && layer < Layers::kCount) return true;
    log::error(std::string(what) + ": layer " + std::to_string(layer) + " is not one of 0..31");
    return false;
}

}  // namespace

PhysicsWorld::Impl::Impl() {
    matrix.fill(Layers::kEverything);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // Static things are moved (and their bounds refreshed) only when their transforms change.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    clearAll();
}

PhysicsWorld::PhysicsWorld(EngineContext& context) : impl_(std::make_unique<Impl>()), context_(context) {
    context.provide<PhysicsWorld>(this);
    impl_->runtime = &context.runtime();
    // Colliders enabled before this world existed had no world to report to, so the live ones are
    // taken in here.
    for (Collider* c : impl_->runtime->scene().findObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) colliderEnabled(*c);
}

PhysicsWorld::~PhysicsWorld() {
    // The context stops offering this world while impl_ is still whole; the members are destroyed
    // only after this body.
    context_.withdraw(this);
}

PhysicsWorld* PhysicsWorld::current() {
    return findInCurrentContext<PhysicsWorld>();
}

void PhysicsWorld::colliderEnabled(Collider& collider) {
    ColliderEntry& entry = impl_->colliders.obtain(objectKey(collider.id()));
    // An entry that already holds its collider, as after a disable and enable with no sync
    // between, only has its detached mark taken back.
    if (!entry.collider) {
        entry.collider = Ref<Collider>(&collider);
        collider.transform().setTracked(true);
    }
    entry.detached = false;
    impl_->structureDirty = true;
}

void PhysicsWorld::colliderDisabled(Collider& collider) {
    ColliderEntry* entry = impl_->colliders.find(objectKey(collider.id()));
    if (!entry) return;
    // The entry is marked and stays in the table for now, but contacts is told at once, while the
    // collider can still be passed by reference.
    entry->detached = true;
    impl_->contacts.colliderLeaving(collider);
    impl_->structureDirty = true;
}

void PhysicsWorld::bodiesChanged() {
    impl_->structureDirty = true;
}

void PhysicsWorld::sceneChanged(Scene&) {
    impl_->clearAll();
}

Vector3 PhysicsWorld::gravity() const {
    return fromBt(impl_->world.getGravity());
}

void PhysicsWorld::setGravity(Vector3 g) {
    if (!g.isFinite()) {
        log::error("Physics gravity must be finite");
        return;
    }
    impl_->world.setGravity(toBt(g));
    // Bullet's world setGravity also overwrites the gravity of active bodies it already holds, so
    // bodies with useGravity off are put back to zero.
    for (auto& b : impl_->bodies)
        if (b->body && !b->useGravity) b->body->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
    if (!validLayer(a, "ignoreLayerCollision") || !validLayer(b, "ignoreLayerCollision")) return;
    LayerMask before = impl_->matrix[a];
    // Both directions are written to keep the matrix symmetric: parting layers 3 and 5 clears bit
    // 5 in row 3 and bit 3 in row 5.
    auto set = [&](int row, int column) {
        if (collide)
            impl_->matrix[row] |= Layers::mask(column);
        else
            impl_->matrix[row] &= ~Layers::mask(column);
    };
    set(a, b);
    set(b, a);
    // Since both rows change together, row a alone shows whether anything changed, and an
    // unchanged pair skips the costly re-entry below.
    if (impl_->matrix[a] == before) return;
    // Bullet keeps the pairs it has found, so everything re-enters the broadphase with its new mask.
    for (auto& e : impl_->colliders) impl_->unplace(*e);
    for (auto& body : impl_->bodies) body->dirty = true;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return Layers::contains(impl_->matrix[a], b);
}

LayerMask PhysicsWorld::collisionMask(int layer) const {
    return layer >= 0 && layer < Layers::kCount ? impl_->matrix[layer] : 0;
}

void PhysicsWorld::physicsStep(float deltaTime) {
    Impl& w = *impl_;
    w.sync();
    w.vehicles.follow(w);
    if (!w.departed.empty()) {
        // Comes after sync, so the lambda answers from the collider table as it now stands. The
        // list is then emptied so that each departure is handled once.
        w.contacts.endDetached(w.departed, [&](std::uint64_t key) { return w.colliders.contains(key); });
        w.departed.clear();
    }

    // A zero, negative or non-finite delta adds no time, yet the frame still syncs and dispatches
    // contacts.
    if (std::isfinite(deltaTime) && deltaTime > 0) w.accumulator += deltaTime;
    const double step = kFixedStep;
    // The small tolerance absorbs rounding. A delta of 0.05f is a hair less than three float steps
    // of 1/60, so a plain floor would give 2; with the tolerance it gives 3, and the clamp below
    // keeps the remainder from going negative.
    int steps = static_cast<int>(std::floor((w.accumulator + 1e-7) / step));
    if (steps > maxSubSteps) {
        // With the default limit of 5, a frame of 0.25 s asks for 15 steps, runs 5 and drops the
        // rest of the time. A negative maxSubSteps runs none.
        steps = std::max(maxSubSteps, 0);
        w.accumulator = 0;
    } else {
        w.accumulator = std::max(0.0, w.accumulator - steps * step);
    }
    for (int i = 0; i < steps; ++i) {
        w.applyPending(i == 0);
        // Passing zero for the maximum makes Bullet advance by exactly the time given, without a
        // clock of its own, as the accumulator has already split the frame.
        w.world.stepSimulation(kFixedStep, 0, kFixedStep);
        w.afterSubStep();
    }
    if (steps > 0) w.writeBack();
    // Callbacks come last so that they see the transforms just written back.
    w.contacts.dispatch();
}

void PhysicsWorld::Impl::applyPending(bool firstSubStep) {
    for (auto& b : bodies) {
        Rigidbody* r = b->rigidbody.get();
        if (!r || !b->dynamic()) continue;
        btRigidBody& body = *b->body;
        bool wake = false;
        // A velocity set on the rigidbody replaces Bullet's before any queued change is added, so
        // a set 3 with a change of 2 gives 5. Clearing the flag lets writeBack fill the field
        // again.
        if (RigidbodyAccess::velocitySet(*r)) {
            body.setLinearVelocity(toBt(RigidbodyAccess::velocity(*r)));
            RigidbodyAccess::velocitySet(*r) = false;
            wake = true;
        }
        if (RigidbodyAccess::angularVelocitySet(*r)) {
            body.setAngularVelocity(toBt(RigidbodyAccess::angularVelocity(*r)));
            RigidbodyAccess::angularVelocitySet(*r) = false;
            wake = true;
        }
        // Forces and velocity changes are used once, in the first sub-step, and wait over frames
        // that have none. Bullet clears forces after each stepSimulation, so a force of 6 on a
        // mass of 2 adds 6 / 2 / 60 = 0.05 to the speed, before damping, however many sub-steps
        // follow.
        if (firstSubStep) {
            Vector3& force = RigidbodyAccess::pendingForce(*r);
            Vector3& change = RigidbodyAccess::pendingVelocityChange(*r);
            if (!(force == Vector3::zero())) {
                body.applyCentralForce(toBt(force));
                wake = true;
            }
            if (!(change == Vector3::zero())) {
                body.setLinearVelocity(body.getLinearVelocity() + toBt(change));
                wake = true;
            }
            force = change = Vector3::zero();
        }
        // Bullet does not integrate a sleeping body, so without this the new velocity or force
        // would have no effect on it.
        if (wake) body.activate(true);
        b->velocityBeforeStep = body.getLinearVelocity();
    }
}

void PhysicsWorld::Impl::afterSubStep() {
    // Triggers are placed separately from the body, so they must reach its new pose before
    // contacts are gathered.
    for (auto& b : bodies)
        if (b->dynamic() && !b->triggers.empty()) placeBodyTriggers(*b);
    contacts.beginStep();
    gatherContacts();
    contacts.endStep();
    // Keys are looked up again, so an entry that has gone, left the world or joined a body is
    // skipped.
    for (std::uint64_t key : movedStatics)
        if (ColliderEntry* e = colliders.find(key); e && e->inWorld && !e->body)
            e->object->forceActivationState(ISLAND_SLEEPING);
    movedStatics.clear();
}

void PhysicsWorld::Impl::writeBack() {
    for (auto& b : bodies) {
        Rigidbody* r = b->rigidbody.get();
        if (!r || !b->dynamic()) continue;
        const btTransform& pose = b->body->getWorldTransform();
        // A velocity still waiting for applyPending is kept rather than overwritten with Bullet's.
        if (!RigidbodyAccess::velocitySet(*r))
            RigidbodyAccess::velocity(*r) = fromBt(b->body->getLinearVelocity());
        if (!RigidbodyAccess::angularVelocitySet(*r))
            RigidbodyAccess::angularVelocity(*r) = fromBt(b->body->getAngularVelocity());
        // A body that has not moved leaves its transform, and so the transform's version,
        // untouched.
        if (samePose(pose, b->written)) continue;
        Transform& t = r->transform();
        t.setPositionAndRotation(fromBt(pose.getOrigin()), fromBt(pose.getRotation()));
        b->written = pose;
        // The body's own colliders moved with it; only a later change of their transforms is news.
        b->transformVersion = t.version();
        auto followed = [&](ColliderEntry& e) {
            if (e.onBodyObject)
                e.transformVersion = t.version();
            else if (Collider* c = e.collider.get())
                e.transformVersion = c->transform().version();
        };
        for (ColliderEntry* e : b->solids) followed(*e);
        for (ColliderEntry* e : b->triggers) followed(*e);
    }
}

// Physics: the static queries go to the current world.

namespace {

PhysicsWorld* worldFor(const char* query) {
    PhysicsWorld* world = PhysicsWorld::current();
    // One flag serves all the queries, so the error is logged once per run and names the first one
    // called.
    static bool reported = false;
    if (!world && !reported) {
        reported = true;
        log::error(std::string("Physics.") + query + " was called with no physics world running; add a " +
                   "PhysicsWorld to the engine context (context().emplace<PhysicsWorld>())");
    }
    return world;
}

Vector3 gDefaultGravity{0, -9.81f, 0};

}  // namespace

bool Physics::raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    PhysicsWorld* world = worldFor("raycast");
    return world && world->raycast(ray, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                            QueryTriggers triggers) {
    PhysicsWorld* world = worldFor("raycastAll");
    return world ? world->raycastAll(ray, maxDistance, mask, triggers) : std::vector<RaycastHit>{};
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* world = worldFor("ignoreLayerCollision")) world->setLayersCollide(a, b, !ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    PhysicsWorld* world = worldFor("getIgnoreLayerCollision");
    // With no world the answer is false. With one, an out-of-range layer counts as ignored,
    // because layersCollide is false for it.
    return world && !world->layersCollide(a, b);
}

Vector3 Physics::gravity() {
    // Asks current() directly, so reading gravity without a world gives the default and logs
    // nothing.
    PhysicsWorld* world = PhysicsWorld::current();
    return world ? world->gravity() : gDefaultGravity;
}

void Physics::setGravity(Vector3 g) {
    if (PhysicsWorld* world = worldFor("setGravity")) world->setGravity(g);
}

}  // namespace engine
