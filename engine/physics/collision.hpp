// What a collision callback is told: the other collider and object, how fast they met and where they touch.
#pragma once

#include <vector>

#include "engine/math/math.hpp"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // from the other collider towards this one
    float separation = 0;
};

// Valid for the callback it is passed to; keep a Ref to anything needed later. When the other side was
// destroyed before its exit was reported, `collider` and `gameObject` are stand-ins whose alive() is false
// but whose name, tag and layer are the departed object's.
struct Collision {
    Collider& collider;
    GameObject& gameObject;
    Rigidbody* rigidbody = nullptr;      // the other side's body, or nullptr when it is static
    Vector3 relativeVelocity;            // this side's velocity minus the other's, just before they met
    std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace engine
