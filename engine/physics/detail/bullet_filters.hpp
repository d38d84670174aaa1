// Which Bullet objects may meet. Layers filter first (group and mask, all 32 bits); then two static things
// never meet, a body never meets itself, and kinematic bodies meet only dynamic ones and triggers.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

class ContactDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

}  // namespace engine
