// The physics world's vehicles: wheel rays that skip the vehicle's own body, and the Bullet vehicles kept on
// whatever Bullet object their body has after each sync.
#include "engine/physics/detail/vehicle_set.hpp"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/physics_entries.hpp"
#include "engine/physics/detail/physics_world_impl.hpp"
#include "engine/physics/detail/ray_shapes.hpp"

namespace engine {
namespace {

// Keeps vehicle entries by id and ties each to a btRaycastVehicle on its body's current
// btRigidBody. When follow() sees that the body object changed, it detaches the old vehicle and
// attaches a new one that takes over the wheel state and stored controls. As Bullet updates a
// vehicle, each wheel's ray reaches castRay(), which walks the broadphase with a WheelRayCollector
// and returns the nearest hit. Bullet's vehicles hold plain pointers to their bodies, so follow()
// must run between a rebuild of the bodies and the next step.
std::uint64_t gNextVehicleId = 1;  // shared by every world, so an owner never reaches another world's entry

// Visits what the broadphase finds along one wheel's ray and keeps the nearest solid hit.
class WheelRayCollector : public btBroadphaseRayCallback {
public:
    WheelRayCollector(const btVector3& from, const btVector3& to, int bodyId, LayerMask mask)
        : from_(from), bodyId_(bodyId), mask_(mask) {
        btVector3 d = to - from;
        length_ = d.length();
        // A ray of no length gets a downward direction to avoid dividing by zero; castRay() gives
        // up on such a ray before using it.
        dir_ = length_ > 0 ? d / length_ : btVector3(0, -1, 0);
        ray_ = Ray(fromBt(from_), fromBt(dir_));
        for (int i = 0; i < 3; ++i) {
            // The broadphase tests boxes with the inverse direction, where a large number serves
            // for 1/0. A ray straight down gives inverses (large, -1, large) and signs (0, 1, 0).
            m_rayDirectionInverse[i] = dir_[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir_[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // The direction has unit length, so this limit is a distance along the ray.
        m_lambda_max = length_;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Keeps a ray that starts within the chassis from standing on the chassis itself.
        if (o->getUserIndex3() == bodyId_) return true;  // the vehicle's own body and its triggers
        // The kind decides what the user pointer is cast to. Anything that is not a Collider is
        // read as a BodyEntry, so a further kind of object would need its own branch.
        if (o->getUserIndex2() == static_cast<int>(ObjectKind::Collider)) {
            test(*static_cast<ColliderEntry*>(o->getUserPointer()));
        } else {
            for (ColliderEntry* e : static_cast<BodyEntry*>(o->getUserPointer())->solids) test(*e);
        }
        return true;
    }

    float length() const { return length_; }
    const ColliderEntry* hit = nullptr;
    // Distance from the ray's start; it and the normal mean something only once hit is set.
    double distance = 0;
    Vector3 normal;

private:
    // Measures one collider by its own shape and keeps it if it is no farther than the best so
    // far, so the broadphase may deliver objects in any order.
    void test(const ColliderEntry& e) {
        if (e.trigger || e.detached || !e.shape || !Layers::contains(mask_, e.layer)) return;
        double limit = hit ? distance : length_;
        btTransform pose = e.worldPose();
        const ColliderShape3D& s = *e.shape;
        ShapeRayHit found;
        bool met = false;
        switch (e.desc.shape) {
            case ColliderShape::Box:
                met = rayBox(pose, s.halfExtents, ray_, limit, found);
                break;
            case ColliderShape::Sphere:
                met = raySphere(fromBt(pose.getOrigin()), s.radius, ray_, limit, found);
                break;
            case ColliderShape::Capsule:
                met = rayCapsule(pose, s.axis, s.halfStraight, s.radius, ray_, limit, found);
                break;
            case ColliderShape::Mesh:
                met = testMesh(e, pose, limit, found);
                break;
        }
        if (!met || found.distance > limit) return;
        hit = &e;
        distance = found.distance;
        normal = found.normal;
        // Offers the shorter reach to the broadphase; the result does not depend on it, since
        // `limit` already refuses farther hits.
        m_lambda_max = static_cast<btScalar>(distance);
    }

    bool testMesh(const ColliderEntry& e, const btTransform& pose, double limit, ShapeRayHit& found) const {
        btCollisionWorld::ClosestRayResultCallback result(from_, from_ + dir_ * static_cast<btScalar>(limit));
        // Back faces are filtered, so a ray that meets a triangle from behind passes through it.
        // The GJK flag matters only where the shape is convex.
        result.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest |
                         btTriangleRaycastCallback::kF_FilterBackfaces;
        btTransform fromT(btQuaternion::getIdentity(), result.m_rayFromWorld);
        btTransform toT(btQuaternion::getIdentity(), result.m_rayToWorld);
        btCollisionWorld::rayTestSingle(fromT, toT, e.object.get(), e.shape->shape.get(), pose, result);
        if (!result.hasHit()) return false;
        // The fraction is of the shortened ray, not the whole one: 0.4 with a limit of 0.5 means
        // 0.2.
        found.distance = result.m_closestHitFraction * limit;
        found.normal = fromBt(result.m_hitNormalWorld.normalized());
        return true;
    }

    btVector3 from_, dir_;
    float length_ = 0;
    Ray ray_;
    int bodyId_;
    LayerMask mask_;
};

// Roll influence is absent here because Bullet keeps it per wheel; attach() sets it there.
btRaycastVehicle::btVehicleTuning bulletTuning(const VehicleTuning& t) {
    btRaycastVehicle::btVehicleTuning b;
    b.m_suspensionStiffness = t.suspensionStiffness;
    b.m_suspensionCompression = t.suspensionCompression;
    b.m_suspensionDamping = t.suspensionDamping;
    // Bullet takes the travel in centimetres: 0.5 m becomes 50.
    b.m_maxSuspensionTravelCm = t.maxSuspensionTravel * 100;
    b.m_frictionSlip = t.frictionSlip;
    b.m_maxSuspensionForce = t.maxSuspensionForce;
    return b;
}

}  // namespace

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRayCollector rays(from, to, bodyId_, mask_);
    // Also guards the division by the length below.
    if (!(rays.length() > 0)) return nullptr;
    broadphase_.rayTest(from, to, rays);
    if (!rays.hit) return nullptr;
    // A hit 0.35 along a ray of 0.7 gives 0.5, which puts the contact point halfway.
    result.m_distFraction = static_cast<btScalar>(rays.distance / rays.length());
    result.m_hitPointInWorld = from + (to - from) * result.m_distFraction;
    result.m_hitNormalInWorld = toBt(rays.normal);
    // Bullet only tests the answer for null: the wheel pushes on a fixed body whatever it stands on.
    return rays.hit->object.get();
}

std::uint64_t VehicleSet::add(Rigidbody& body, std::vector<WheelDesc> wheels, const VehicleTuning& tuning) {
    auto v = std::make_unique<VehicleEntry>();
    v->rigidbody = Ref<Rigidbody>(&body);
    // Must come before the move below, which empties `wheels`. Controls and wheels share their
    // indices, so their sizes have to match.
    v->controls.resize(wheels.size());
    v->wheels = std::move(wheels);
    v->tuning = tuning;
    // Counting starts at 1, which leaves 0 free to mean no vehicle.
    std::uint64_t id = gNextVehicleId++;
    vehicles_[id] = std::move(v);
    return id;
}

void VehicleSet::remove(std::uint64_t id, btDynamicsWorld& world) {
    auto it = vehicles_.find(id);
    if (it == vehicles_.end()) return;
    // The world holds a plain pointer to the vehicle as an action, which would dangle if the entry
    // were erased first.
    detach(*it->second, world);
    vehicles_.erase(it);
}

// The pointer is good until remove() or follow() erases the entry, so look it up again rather than
// keep it.
VehicleEntry* VehicleSet::find(std::uint64_t id) {
    auto it = vehicles_.find(id);
    return it == vehicles_.end() ? nullptr : it->second.get();
}

btRigidBody* VehicleSet::bodyOf(PhysicsWorld::Impl& w, const VehicleEntry& v) {
    Rigidbody* r = v.rigidbody.get();
    if (!r) return nullptr;
    BodyEntry* b = w.bodies.find(objectKey(r->id()));
    return b ? b->body.get() : nullptr;
}

void VehicleSet::follow(PhysicsWorld::Impl& w) {
    // The loop header does not advance: erase() returns the next iterator, and the other paths
    // step on before they can `continue`.
    for (auto it = vehicles_.begin(); it != vehicles_.end();) {
        VehicleEntry& v = *it->second;
        Rigidbody* r = v.rigidbody.get();
        if (!r) {
            detach(v, w.world);
            it = vehicles_.erase(it);
            continue;
        }
        ++it;
        BodyEntry* b = w.bodies.find(objectKey(r->id()));
        // An entry without a Bullet body counts as no body: the vehicle is detached but kept,
        // ready for the body's return.
        if (b && !b->body) b = nullptr;
        if (!b) {
            detach(v, w.world);
            continue;
        }
        // detach() sets chassis to null, so a body that comes back differs here and is attached
        // again.
        if (b->body.get() != v.chassis) {
            detach(v, w.world);
            attach(v, w, *b);
        }
    }
}

// Leaves v.vehicle in place, since wheelPose() and the next attach() still read its wheels. Its
// body may be gone by then, so use nothing but the wheel state.
void VehicleSet::detach(VehicleEntry& v, btDynamicsWorld& world) {
    if (v.inWorld && v.vehicle) world.removeAction(v.vehicle.get());
    v.inWorld = false;
    v.chassis = nullptr;
}

void VehicleSet::attach(VehicleEntry& v, PhysicsWorld::Impl& w, BodyEntry& b) {
    btRigidBody* body = b.body.get();
    // The ray's mask is the matrix row of the body's layer; & 31 keeps the index within 0..31, so
    // 33 would read row 1.
    auto raycaster = std::make_unique<WheelRaycaster>(w.broadphase, b.id,
                                                      w.matrix[static_cast<std::size_t>(b.layer & 31)]);
    btRaycastVehicle::btVehicleTuning tuning = bulletTuning(v.tuning);
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, body, raycaster.get());
    // The engine's axes pass through unchanged: x right, y up, z forward.
    vehicle->setCoordinateSystem(0, 1, 2);
    for (std::size_t i = 0; i < v.wheels.size(); ++i) {
        const WheelDesc& d = v.wheels[i];
        btWheelInfo& info =
            vehicle->addWheel(toBt(d.connection), toBt(d.direction.normalized()), toBt(d.axle.normalized()),
                              d.suspensionRestLength, d.radius, tuning, d.front);
        info.m_rollInfluence = v.tuning.rollInfluence;
        // Bullet leaves a new wheel's length unset until its first cast, which a resting body never makes.
        info.m_raycastInfo.m_suspensionLength = d.suspensionRestLength;
        // Carries spin, length and contact over from the old vehicle, so a rebuild does not make
        // the wheels jump.
        if (v.vehicle) {
            const btWheelInfo& before = v.vehicle->getWheelInfo(static_cast<int>(i));
            info.m_rotation = before.m_rotation;
            info.m_raycastInfo.m_suspensionLength = before.m_raycastInfo.m_suspensionLength;
            info.m_raycastInfo.m_isInContact = before.m_raycastInfo.m_isInContact;
        }
        const WheelControl& c = v.controls[i];
        info.m_engineForce = c.engineForce;
        info.m_brake = c.brake * PhysicsWorld::kFixedStep;  // Bullet's brake is an impulse per step
        info.m_steering = c.steering;
    }
    // The old vehicle is replaced first, while the raycaster it points to still lives, and only
    // now because the loop above read its wheels.
    v.vehicle = std::move(vehicle);
    v.raycaster = std::move(raycaster);
    // Set for a kinematic body too, or follow() would rebuild its vehicle on each call.
    v.chassis = body;
    // A kinematic body is carried by its transform: its wheels only follow.
    if (b.kinematic) return;
    // A sleeping body would not answer its wheels.
    body->setActivationState(DISABLE_DEACTIVATION);
    w.world.addAction(v.vehicle.get());
    v.inWorld = true;
}

}  // namespace engine
