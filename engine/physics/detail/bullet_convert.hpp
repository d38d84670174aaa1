// Conversions between the engine's value types and Bullet's. Both use the same numbers for the same linear
// maps, so the engine's left-handed frame passes through unchanged.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/math/math.hpp"

namespace engine {

inline btVector3 toBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform toBt(Vector3 p, Quaternion r) {
    return btTransform(toBt(r), toBt(p));
}
// Exactly the same pose: what decides whether Bullet is told of a move.
inline bool samePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

}  // namespace engine
