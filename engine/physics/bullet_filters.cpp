// Pair filtering for the broadphase and the narrowphase.
#include "engine/physics/detail/bullet_filters.hpp"

#include "engine/physics/detail/box_gap.hpp"
#include "engine/physics/detail/physics_entries.hpp"

namespace engine {

// Decides in two stages which Bullet pairs meet. PairFilter rejects pairs in the broadphase by
// layer, movability and shared body; ContactDispatcher then handles the survivors, measuring box
// triggers with boxGap and leaving the others to Bullet. The flags both stages read sit in each
// object's user index, so OR-ing two indices asks whether either side has a flag. The meetings
// found stay readable until the next collision pass.
bool isTriggerPair(const btCollisionObject* a, const btCollisionObject* b) {
    return ((a->getUserIndex() | b->getUserIndex()) & kTriggerFlag) != 0;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
    auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    // With neither side movable, no step can change whether the two overlap by moving them.
    if (!((oa->getUserIndex() | ob->getUserIndex()) & kMovableFlag)) return false;
    // Zero means no shared owner, so two objects that both hold 0 may still meet; equal nonzero
    // values mark parts of one body.
    return oa->getUserIndex3() == 0 || oa->getUserIndex3() != ob->getUserIndex3();
}

// Bullet takes a plain function pointer here, which is why nearCallback is static and gets the
// dispatcher as an argument.
ContactDispatcher::ContactDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&ContactDispatcher::nearCallback);
}

bool ContactDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Kinematic and static things pass through each other without contacts, but may overlap a trigger.
    if (!isTriggerPair(a, b) && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject())
        return false;
    return btCollisionDispatcher::needsCollision(a, b);
}

// Clearing must come first, because the base call runs nearCallback for the pairs and that refills
// the list.
void ContactDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairs, const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
    meetings_.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairs, info, dispatcher);
}

void ContactDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btCollisionShape* shapeA = a->getCollisionShape();
    const btCollisionShape* shapeB = b->getCollisionShape();
    if (!isTriggerPair(a, b) || shapeA->getShapeType() != BOX_SHAPE_PROXYTYPE ||
        shapeB->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // The cast holds because this callback is installed only by ContactDispatcher's own
    // constructor.
    auto& self = static_cast<ContactDispatcher&>(dispatcher);
    // A pair Bullet does not test (both sides asleep) stays as it was last found, as its manifold would.
    if (!self.needsCollision(a, b)) {
        self.meetings_.push_back({a, b, kTouchMargin});
        return;
    }
    float gap = boxGap(*static_cast<const btBoxShape*>(shapeA), a->getWorldTransform(),
                       *static_cast<const btBoxShape*>(shapeB), b->getWorldTransform());
    // A gap of 0.004 is recorded as a meeting although the boxes are just apart; 0.006 is dropped.
    if (gap <= kTouchMargin) self.meetings_.push_back({a, b, gap});
}

}  // namespace engine
