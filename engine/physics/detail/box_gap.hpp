// How far apart two boxes are along the axes that can part them.
#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

// The largest separation of two boxes over their 15 separating axes: 0 or less exactly when they overlap.
float boxGap(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB);

}  // namespace engine
