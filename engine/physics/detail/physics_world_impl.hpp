// Inside the physics world: the Bullet world and the entries that mirror the scene's colliders and bodies.
// Shared by the world's stepping, syncing and query files only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/bullet_filters.hpp"
#include "engine/physics/detail/contact_tracker.hpp"
#include "engine/physics/detail/entry_table.hpp"
#include "engine/physics/detail/physics_entries.hpp"
#include "engine/physics/detail/vehicle_set.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

class Runtime;

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    // Brings the Bullet world up to date with the scene: colliders and bodies that came or went, edited
    // fields, moved transforms, layer and matrix changes.
    void sync();
    // What a query needs of the scene besides the colliders along its ray, without walking every collider:
    // the transforms that moved since the last sync (the world tracks those of its colliders and bodies).
    void syncMoved();
    void clearAll();

    // Sync steps.
    void syncStructure();
    void syncBody(BodyEntry& b);
    void syncCollider(ColliderEntry& e);
    void rebuildBody(BodyEntry& b);
    void place(ColliderEntry& e);
    void unplace(ColliderEntry& e);
    void placeBodyTriggers(BodyEntry& b);
    BodyEntry& bodyFor(Rigidbody& r);
    int groupOf(int layer) const;
    int maskOf(int layer) const;

    // Stepping.
    void applyPending(bool firstSubStep);
    void afterSubStep();
    void gatherContacts();
    void writeBack();

    // Queries.
    void raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggers triggers, bool nearestOnly,
                 std::vector<RaycastHit>& hits);

    btDefaultCollisionConfiguration config;
    ContactDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    EntryTable<ColliderEntry> colliders;
    EntryTable<BodyEntry> bodies;
    bool structureDirty = true;
    // Collider entries that went since contacts were last checked for sides that left the world.
    std::vector<std::uint64_t> departed;
    std::vector<std::uint64_t> movedStatics;  // static colliders kept awake until the next sub-step is over
    std::array<LayerMask, Layers::kCount> matrix;
    int nextBodyId = 1;
    double accumulator = 0;
    ContactTracker contacts;
    VehicleSet vehicles;
    Runtime* runtime = nullptr;
    std::vector<ColliderEntry*> rayCandidates;  // reused by every ray cast
};

}  // namespace engine
