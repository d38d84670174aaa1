// Pair filtering for the broadphase and the narrowphase.
#include "engine/physics/detail/bullet_filters.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/detail/physics_entries.hpp"

namespace engine {
namespace {

bool isTriggerPair(const btCollisionObject* a, const btCollisionObject* b) {
    return ((a->getUserIndex() | b->getUserIndex()) & kTriggerFlag) != 0;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0 ||
        (b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0)
        return false;
    auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (!((oa->getUserIndex() | ob->getUserIndex()) & kMovableFlag)) return false;
    return oa->getUserIndex3() == 0 || oa->getUserIndex3() != ob->getUserIndex3();
}

ContactDispatcher::ContactDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&ContactDispatcher::nearCallback);
}

bool ContactDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    // Kinematic and static things pass through each other without contacts, but may overlap a trigger.
    if (!isTriggerPair(a, b) && a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject())
        return false;
    return btCollisionDispatcher::needsCollision(a, b);
}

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
    auto& self = static_cast<ContactDispatcher&>(dispatcher);
    // A pair Bullet does not test (both sides asleep) stays as it was last found, as its manifold would.
    if (!self.needsCollision(a, b)) {
        self.meetings_.push_back({a, b, kTouchMargin});
        return;
    }
    float gap = boxGap(*static_cast<const btBoxShape*>(shapeA), a->getWorldTransform(),
                       *static_cast<const btBoxShape*>(shapeB), b->getWorldTransform());
    if (gap <= kTouchMargin) self.meetings_.push_back({a, b, gap});
}

float boxGap(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
    const btVector3 ea = a.getHalfExtentsWithMargin(), eb = b.getHalfExtentsWithMargin();
    const btMatrix3x3& ba = poseA.getBasis();
    const btMatrix3x3& bb = poseB.getBasis();
    // B's axes and the offset between the centres, in A's frame.
    const btMatrix3x3 r = ba.transposeTimes(bb);
    const btVector3 t = ba.transpose() * (poseB.getOrigin() - poseA.getOrigin());
    btScalar abs[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) abs[i][j] = std::fabs(r[i][j]);
    float gap = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        float reach = ea[i] + eb[0] * abs[i][0] + eb[1] * abs[i][1] + eb[2] * abs[i][2];
        gap = std::max(gap, std::fabs(t[i]) - reach);
    }
    for (int j = 0; j < 3; ++j) {
        float reach = eb[j] + ea[0] * abs[0][j] + ea[1] * abs[1][j] + ea[2] * abs[2][j];
        float along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        gap = std::max(gap, std::fabs(along) - reach);
    }
    // Edge against edge: the axis is A's edge i crossed with B's edge j; parallel edges add nothing that the
    // face axes have not tested.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float length = std::sqrt(std::max(0.0f, 1 - r[i][j] * r[i][j]));
            if (length < 1e-5f) continue;
            float reach =
                ea[i1] * abs[i2][j] + ea[i2] * abs[i1][j] + eb[j1] * abs[i][j2] + eb[j2] * abs[i][j1];
            float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            gap = std::max(gap, (std::fabs(along) - reach) / length);
        }
    }
    return gap;
}

}  // namespace engine
