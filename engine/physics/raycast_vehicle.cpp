// The owner's side of a raycast vehicle: every call finds the vehicle by its id in the current physics
// world, so an owner that outlives its world, or a vehicle whose body was destroyed, reads as gone.
#include "engine/physics/raycast_vehicle.hpp"

#include <cmath>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/math/functions.hpp"
#include "engine/physics/detail/physics_world_impl.hpp"
#include "engine/physics/detail/vehicle_set.hpp"

namespace engine {
namespace {

// Gives an owner one vehicle to create, drive and read through a numeric id, where 0 means none.
// Creation checks the wheel descriptions and hands them to the world's vehicle set, which returns
// the id. The control setters store each value in the entry and, when a Bullet vehicle exists,
// write it to that wheel too, so a vehicle built later starts from the stored values. Reads
// combine the entry, the Rigidbody's transform and Bullet's wheel state.
VehicleEntry* entryOf(std::uint64_t id) {
    PhysicsWorld* world = PhysicsWorld::current();
    return id && world ? world->impl().vehicles.find(id) : nullptr;
}

// The Rigidbody can be gone while its entry still waits for VehicleSet::follow() to erase it, so a
// log line needs a name for that case too.
std::string ownerOf(const VehicleEntry& v) {
    Rigidbody* r = v.rigidbody.get();
    return r ? "\"" + r->gameObject().path() + "\"" : "a destroyed body";
}

// The entry's wheel `wheel`, or nullptr after one log line per vehicle.
VehicleEntry* wheelEntry(std::uint64_t id, int wheel, const char* call) {
    VehicleEntry* v = entryOf(id);
    if (!v) return nullptr;
    // With 4 wheels, 0 to 3 pass, while -1 and 4 go on to the log line and nullptr. An entry
    // returned here can be indexed by `wheel` in both wheels and controls.
    if (wheel >= 0 && static_cast<std::size_t>(wheel) < v->wheels.size()) return v;
    // The flag belongs to the entry, not to the call: after one bad index in setBrake(), a bad one
    // in wheelPose() is silent.
    if (!v->misuseReported) {
        v->misuseReported = true;
        log::error(std::string("RaycastVehicle.") + call + " on " + ownerOf(*v) + ": wheel " +
                   std::to_string(wheel) + " is not one of its " + std::to_string(v->wheels.size()) +
                   " wheels (0.." + std::to_string(static_cast<int>(v->wheels.size()) - 1) + ")");
    }
    return nullptr;
}

// Logs on each bad value, unlike a bad wheel index. Callers return before storing anything, so the
// wheel keeps its previous setting.
bool finiteValue(float value, const VehicleEntry& v, const char* call) {
    if (std::isfinite(value)) return true;
    log::error(std::string("RaycastVehicle.") + call + " on " + ownerOf(v) + " was given " +
               std::to_string(value) + "; pass a finite number");
    return false;
}

// Returns the first problem as a phrase that create() puts after "wheel N has", or an empty string
// when there is none.
std::string checkWheel(const WheelDesc& d) {
    if (!d.connection.isFinite()) return "a connection point that is not finite";
    // Written as !(x > 0) rather than x <= 0 so that NaN is refused as well.
    if (!(d.radius > 0) || !std::isfinite(d.radius)) return "a radius that is not above zero";
    if (!(d.suspensionRestLength >= 0) || !std::isfinite(d.suspensionRestLength))
        return "a negative suspension rest length";
    if (!d.direction.isFinite() || d.direction.normalized() == Vector3::zero())
        return "no suspension direction";
    if (!d.axle.isFinite() || d.axle.normalized() == Vector3::zero()) return "no axle direction";
    return {};
}

}  // namespace

RaycastVehicle::~RaycastVehicle() {
    remove();
}

RaycastVehicle::RaycastVehicle(RaycastVehicle&& other) noexcept : id_(other.id_) {
    // Without this the source's destructor would remove the vehicle that now belongs here.
    other.id_ = 0;
}

RaycastVehicle& RaycastVehicle::operator=(RaycastVehicle&& other) noexcept {
    // On a self-move, remove() would take the vehicle away and clear the id about to be copied.
    if (this != &other) {
        remove();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

bool RaycastVehicle::create(Rigidbody& body, std::vector<WheelDesc> wheels, const VehicleTuning& tuning) {
    // Runs before the checks, so a failed create() leaves no vehicle at all, not the old one.
    remove();
    std::string who = "RaycastVehicle on \"" + body.gameObject().path() + "\"";
    PhysicsWorld* world = PhysicsWorld::current();
    if (!world) {
        log::error(who +
                   ": no physics world is running; add one to the engine context "
                   "(context().emplace<PhysicsWorld>())");
        return false;
    }
    if (wheels.empty()) {
        log::error(who + ": a vehicle needs at least one wheel");
        return false;
    }
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        std::string problem = checkWheel(wheels[i]);
        if (problem.empty()) continue;
        log::error(who + ": wheel " + std::to_string(i) + " has " + problem);
        return false;
    }
    // This only records the entry. The Bullet vehicle is built by the next VehicleSet::follow(),
    // so until then exists() is true and simulated() is false.
    id_ = world->impl().vehicles.add(body, std::move(wheels), tuning);
    return true;
}

void RaycastVehicle::remove() {
    // Ids are shared by all worlds, so in a world other than the vehicle's own the lookup finds
    // nothing and only the id is cleared.
    if (PhysicsWorld* world = PhysicsWorld::current(); world && id_)
        world->impl().vehicles.remove(id_, world->impl().world);
    id_ = 0;
}

bool RaycastVehicle::exists() const {
    return entryOf(id_) != nullptr;
}

bool RaycastVehicle::simulated() const {
    VehicleEntry* v = entryOf(id_);
    return v && v->inWorld;
}

int RaycastVehicle::wheelCount() const {
    VehicleEntry* v = entryOf(id_);
    return v ? static_cast<int>(v->wheels.size()) : 0;
}

void RaycastVehicle::setEngineForce(int wheel, float newtons) {
    VehicleEntry* v = wheelEntry(id_, wheel, "setEngineForce");
    if (!v || !finiteValue(newtons, *v, "setEngineForce")) return;
    v->controls[static_cast<std::size_t>(wheel)].engineForce = newtons;
    if (v->vehicle) v->vehicle->getWheelInfo(wheel).m_engineForce = newtons;
}

void RaycastVehicle::setBrake(int wheel, float newtons) {
    VehicleEntry* v = wheelEntry(id_, wheel, "setBrake");
    if (!v || !finiteValue(newtons, *v, "setBrake")) return;
    float force = std::fabs(newtons);
    v->controls[static_cast<std::size_t>(wheel)].brake = force;
    // Newtons times the step's seconds gives an impulse: with a step of 0.02 s, 300 N would become
    // 6. The stored control stays in newtons, and attach() scales it again.
    if (v->vehicle) v->vehicle->getWheelInfo(wheel).m_brake = force * PhysicsWorld::kFixedStep;
}

void RaycastVehicle::setSteering(int wheel, float degrees) {
    VehicleEntry* v = wheelEntry(id_, wheel, "setSteering");
    if (!v || !finiteValue(degrees, *v, "setSteering")) return;
    // Controls hold radians, as Bullet's wheels do; wheelPose() turns them back into degrees.
    float radians = degrees * math::kDeg2Rad;
    v->controls[static_cast<std::size_t>(wheel)].steering = radians;
    if (v->vehicle) v->vehicle->getWheelInfo(wheel).m_steering = radians;
}

void RaycastVehicle::setWheel(int wheel, float engineNewtons, float brakeNewtons, float steeringDegrees) {
    VehicleEntry* v = wheelEntry(id_, wheel, "setWheel");
    // All three values are checked before any is stored, so one bad number leaves the wheel's
    // earlier settings whole.
    if (!v || !finiteValue(engineNewtons, *v, "setWheel") || !finiteValue(brakeNewtons, *v, "setWheel") ||
        !finiteValue(steeringDegrees, *v, "setWheel"))
        return;
    WheelControl& c = v->controls[static_cast<std::size_t>(wheel)];
    c = {engineNewtons, std::fabs(brakeNewtons), steeringDegrees * math::kDeg2Rad};
    if (!v->vehicle) return;
    btWheelInfo& info = v->vehicle->getWheelInfo(wheel);
    info.m_engineForce = c.engineForce;
    info.m_brake = c.brake * PhysicsWorld::kFixedStep;
    info.m_steering = c.steering;
}

// Builds the pose in the body's frame, then carries it into the world. A bad index or a destroyed
// body gives the default pose; before a Bullet vehicle exists, the wheel hangs at its rest length,
// ungrounded and unspun.
WheelPose RaycastVehicle::wheelPose(int wheel) const {
    VehicleEntry* v = wheelEntry(id_, wheel, "wheelPose");
    WheelPose pose;
    Rigidbody* r = v ? v->rigidbody.get() : nullptr;
    if (!r) return pose;
    const WheelDesc& d = v->wheels[static_cast<std::size_t>(wheel)];
    // From the body's transform (where the last step left it) and the wheel's own numbers, so the answer
    // never depends on a Bullet object a sync may just have replaced.
    Vector3 origin = r->transform().position();
    Quaternion turn = r->transform().rotation();
    pose.suspensionLength = d.suspensionRestLength;
    pose.steering = v->controls[static_cast<std::size_t>(wheel)].steering * math::kRad2Deg;
    if (v->vehicle) {
        const btWheelInfo& info = v->vehicle->getWheelInfo(wheel);
        pose.suspensionLength = info.m_raycastInfo.m_suspensionLength;
        // A detached vehicle keeps its last contact flag, so without inWorld a disabled body would
        // still report ground.
        pose.grounded = v->inWorld && info.m_raycastInfo.m_isInContact;
        // Left unwrapped here; the rotation below takes it modulo 360, so 725 degrees turns the
        // wheel by 5.
        pose.spin = info.m_rotation * math::kRad2Deg;
    }
    Vector3 down = d.direction.normalized();
    // A connection of (1, 0, 1), a downward direction and a length of 0.3 put the centre at (1,
    // -0.3, 1).
    pose.localPosition = d.connection + down * pose.suspensionLength;
    // Bullet rolls a wheel forward about the reverse of its axle.
    pose.localRotation = Quaternion::angleAxis(pose.steering, -down) *
                         Quaternion::angleAxis(std::fmod(pose.spin, 360.0f), -d.axle);
    pose.position = origin + turn * pose.localPosition;
    pose.rotation = turn * pose.localRotation;
    return pose;
}

float RaycastVehicle::forwardSpeed() const {
    VehicleEntry* v = entryOf(id_);
    Rigidbody* r = v ? v->rigidbody.get() : nullptr;
    // Sideways motion adds nothing, and a kinematic body reads 0 because its velocity() is zero.
    return r ? Vector3::dot(r->velocity(), r->transform().forward()) : 0;
}

}  // namespace engine
