// Inside the physics world: the raycast vehicles it runs. Each entry keeps what the vehicle was made from
// and its controls, so its Bullet vehicle can be made again whenever the body's Bullet object is rebuilt.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/layers.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/raycast_vehicle.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

struct BodyEntry;

// The wheels' rays: the nearest solid collider on a layer the body collides with, never the body itself,
// tested exactly as the engine's own ray queries test it.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btBroadphaseInterface& broadphase, int bodyId, LayerMask mask)
        : broadphase_(broadphase), bodyId_(bodyId), mask_(mask) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btBroadphaseInterface& broadphase_;
    int bodyId_;
    LayerMask mask_;
};

struct WheelControl {
    float engineForce = 0, brake = 0, steering = 0;  // newtons, newtons, radians
};

struct VehicleEntry {
    Ref<Rigidbody> rigidbody;
    std::vector<WheelDesc> wheels;
    VehicleTuning tuning;
    std::vector<WheelControl> controls;
    std::unique_ptr<WheelRaycaster> raycaster;
    // Made on the first body and kept while the body is away, because its wheels hold the suspension and
    // spin that carry over to the next Bullet vehicle.
    std::unique_ptr<btRaycastVehicle> vehicle;
    bool inWorld = false;
    // The Bullet body the vehicle was built on; only compared with the body entry's, never followed, since
    // a sync may have freed it.
    const btRigidBody* chassis = nullptr;
    bool misuseReported = false;
};

class VehicleSet {
public:
    std::uint64_t add(Rigidbody& body, std::vector<WheelDesc> wheels, const VehicleTuning& tuning);
    void remove(std::uint64_t id, btDynamicsWorld& world);
    VehicleEntry* find(std::uint64_t id);

    // After every sync of the world and before it steps: vehicles whose body was rebuilt are built again on
    // the new one, those whose body went or turned kinematic leave the simulation, those whose Rigidbody
    // was destroyed are dropped.
    void follow(PhysicsWorld::Impl& w);
    // The live Bullet body of a vehicle's Rigidbody, looked up afresh (nullptr when there is none).
    static btRigidBody* bodyOf(PhysicsWorld::Impl& w, const VehicleEntry& v);

private:
    void detach(VehicleEntry& v, btDynamicsWorld& world);
    void attach(VehicleEntry& v, PhysicsWorld::Impl& w, BodyEntry& b);

    std::map<std::uint64_t, std::unique_ptr<VehicleEntry>> vehicles_;
};

}  // namespace engine
