// Which Bullet objects may meet, and how. Layers filter first (group and mask, all 32 bits); then two static
// things never meet, a body never meets itself, and kinematic bodies meet only dynamic ones and triggers.
#pragma once

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {

// Contact points further apart than this do not count as touching.
constexpr float kTouchMargin = 0.005f;

// Either side is a trigger: the pair overlaps without a response.
bool isTriggerPair(const btCollisionObject* a, const btCollisionObject* b);

class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

// A trigger box and another box whose gap is within kTouchMargin (negative when they overlap); a pair left
// untested is given kTouchMargin, so that it touches only if it did.
struct BoxTriggerMeeting {
    const btCollisionObject* a;
    const btCollisionObject* b;
    float gap;
};

// Triggers only need to know whether they overlap, so a trigger box meeting another box is measured with a
// separating-axis test instead of a contact manifold; every other pair goes through Bullet's narrowphase.
class ContactDispatcher : public btCollisionDispatcher {
public:
    explicit ContactDispatcher(btCollisionConfiguration* config);
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
    void dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

    // The box trigger meetings of the last collision pass.
    const std::vector<BoxTriggerMeeting>& boxTriggerMeetings() const { return meetings_; }

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    std::vector<BoxTriggerMeeting> meetings_;
};

}  // namespace engine
