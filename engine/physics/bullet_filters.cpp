// Pair filtering for the broadphase and the narrowphase.
#include "engine/physics/detail/bullet_filters.hpp"

#include "engine/physics/detail/physics_entries.hpp"

namespace engine {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
    auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (!((oa->getUserIndex() | ob->getUserIndex()) & kMovableFlag)) return false;
    return oa->getUserIndex3() == 0 || oa->getUserIndex3() != ob->getUserIndex3();
}

bool ContactDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Kinematic and static things pass through each other without contacts, but may overlap a trigger.
    bool trigger = ((a->getUserIndex() | b->getUserIndex()) & kTriggerFlag) != 0;
    if (!trigger && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return false;
    return btCollisionDispatcher::needsCollision(a, b);
}

}  // namespace engine
