// Rigidbody: velocities and forces wait here until the physics world's next step takes them.
#include "engine/physics/rigidbody.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine {

// Records requests in private fields instead of moving the body at once: a flag marks each
// velocity that was set, and forces gather in two sums. Kinematic bodies and non-finite input are
// ignored without a log line. Enabling and disabling tell the current world that its bodies
// changed.
void Rigidbody::setVelocity(Vector3 v) {
    if (isKinematic || !v.isFinite()) return;
    velocity_ = v;
    velocitySet_ = true;
}

void Rigidbody::setAngularVelocity(Vector3 w) {
    if (isKinematic || !w.isFinite()) return;
    angularVelocity_ = w;
    angularVelocitySet_ = true;
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
    if (isKinematic || !force.isFinite()) return;
    // A mass of zero or less counts as 1, which keeps the division below defined.
    float m = mass > 0 ? mass : 1;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            pendingForce_ += force * m;
            break;
        case ForceMode::Impulse:
            // With mass 2, an impulse of 10 adds 5 m/s, while an acceleration of 10 adds 20 N
            // above.
            pendingVelocityChange_ += force / m;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

void Rigidbody::onEnable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->bodiesChanged();
}

void Rigidbody::onDisable() {
    if (PhysicsWorld* world = PhysicsWorld::current()) world->bodiesChanged();
}

void Rigidbody::describe(TypeInfo<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("sleepThreshold", &Rigidbody::sleepThreshold);
}

}  // namespace engine
