// A raycast vehicle on a Rigidbody: the body rides on wheels that are suspension rays, each driven, braked
// and steered on its own. The physics world keeps it on the body's simulation object as that is rebuilt.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/math.hpp"

namespace engine {

class Rigidbody;

// One wheel, in the body's own frame (unscaled, origin at the body's position).
struct WheelDesc {
    Vector3 connection;           // where the suspension hangs from
    Vector3 direction{0, -1, 0};  // the way the suspension extends
    // Bullet drives a wheel along (up x axle), so with this default a positive engine force drives the body
    // along its forward (+z) axis; a positive steering angle turns it to the right, as positive turns about
    // the up axis do everywhere else.
    Vector3 axle{-1, 0, 0};
    float suspensionRestLength = 0.3f;  // metres: the suspension only compresses from this length
    float radius = 0.4f;
    bool front = false;  // steered
};

// Shared by every wheel. Stiffness and damping are per unit of body mass, so a heavier body sags alike.
struct VehicleTuning {
    float suspensionStiffness = 20;
    float suspensionCompression = 4.4f;  // damping while the suspension shortens
    float suspensionDamping = 2.3f;      // damping while it lengthens
    float maxSuspensionTravel = 0.5f;    // metres either side of the rest length
    float maxSuspensionForce = 50000;    // newtons per wheel
    float frictionSlip = 2;              // grip: the share of the wheel's load it can push or brake with
    float rollInfluence = 0.1f;          // 0 keeps sideways forces from rolling the body over, 1 is physical
};

struct WheelPose {
    Vector3 position;       // world space, the wheel's centre
    Quaternion rotation;    // the body's rotation, then the steering about the up axis, then the spin
    Vector3 localPosition;  // the same in the body's frame (unscaled)
    Quaternion localRotation;
    bool grounded = false;
    float suspensionLength = 0;
    float steering = 0;  // degrees
    float spin = 0;      // degrees the wheel has rolled, unwrapped
};

// Owns one vehicle in the current physics world (move-only; removing or destroying it takes the vehicle
// away). A vehicle lives while its Rigidbody lives; while the body is disabled or kinematic it rests and
// its controls wait. Misuse (no world, no wheels, a wheel index out of range) is a log line.
class RaycastVehicle {
public:
    RaycastVehicle() = default;
    ~RaycastVehicle();
    RaycastVehicle(RaycastVehicle&& other) noexcept;
    RaycastVehicle& operator=(RaycastVehicle&& other) noexcept;
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    // Replaces any vehicle this one held. False, with a log line, when there is no physics world or no wheel.
    bool create(Rigidbody& body, std::vector<WheelDesc> wheels, const VehicleTuning& tuning = {});
    void remove();
    // Still in the current world (false after remove, after its Rigidbody was destroyed, or a scene change).
    bool exists() const;
    // True while the vehicle is being simulated: its body is live and dynamic.
    bool simulated() const;

    int wheelCount() const;
    // Newtons along the wheel's rolling direction. A wheel that is driven ignores its brake.
    void setEngineForce(int wheel, float newtons);
    // Newtons of braking at the wheel's contact; 0 releases it.
    void setBrake(int wheel, float newtons);
    void setSteering(int wheel, float degrees);
    // All three at once, for a controller that sets every wheel every frame.
    void setWheel(int wheel, float engineNewtons, float brakeNewtons, float steeringDegrees);
    WheelPose wheelPose(int wheel) const;

    // Metres per second along the body's forward axis (negative when reversing).
    float forwardSpeed() const;

private:
    std::uint64_t id_ = 0;
};

}  // namespace engine
