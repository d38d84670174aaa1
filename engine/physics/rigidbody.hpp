// Rigidbody: makes the colliders on its object and below it one moving body. A dynamic body is moved by the
// simulation and writes its pose back to the transform; a kinematic one is moved only by its transform.
#pragma once

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

template <class T>
class TypeInfo;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Behaviour {
public:
    float mass = 1;
    float drag = 0;  // linear slowing, per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Switching on stops the body at once: its velocity becomes zero and forces no longer move it.
    bool isKinematic = false;
    // Speed (m/s, and rad/s for turning) below which a body may fall asleep after a while; 0 keeps it awake.
    float sleepThreshold = 0.8f;

    Vector3 velocity() const { return isKinematic ? Vector3::zero() : velocity_; }
    void setVelocity(Vector3 v);
    Vector3 angularVelocity() const { return isKinematic ? Vector3::zero() : angularVelocity_; }  // rad/s
    void setAngularVelocity(Vector3 w);
    // Acts on the next physics step; ignored by a kinematic body.
    void addForce(Vector3 force, ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Rigidbody>& t);

private:
    friend struct RigidbodyAccess;  // the physics world's side of the pending values
    Vector3 velocity_, angularVelocity_;
    bool velocitySet_ = false, angularVelocitySet_ = false;
    Vector3 pendingForce_;           // newtons, for one step
    Vector3 pendingVelocityChange_;  // impulses divided by mass
};

}  // namespace engine
