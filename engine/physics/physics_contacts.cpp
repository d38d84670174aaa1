// What touches after a sub-step, from Bullet's contact manifolds (triggers other than boxes against boxes get
// manifolds too, but no response). Manifolds keep points that have drifted apart, so only points within
// kTouchMargin count as touching.
#include <algorithm>

#include "engine/physics/detail/bullet_convert.hpp"
#include "engine/physics/detail/physics_world_impl.hpp"

namespace engine {
namespace {

BodyEntry* bodyOf(const btCollisionObject* o) {
    if (o->getUserIndex2() == static_cast<int>(ObjectKind::Body))
        return static_cast<BodyEntry*>(o->getUserPointer());
    return static_cast<ColliderEntry*>(o->getUserPointer())->body;
}

// The collider of `o` that a contact point belongs to; for a compound, `index` is the child when it has
// several.
ColliderEntry* colliderOf(const btCollisionObject* o, int index) {
    if (o->getUserIndex2() == static_cast<int>(ObjectKind::Collider))
        return static_cast<ColliderEntry*>(o->getUserPointer());
    auto* body = static_cast<BodyEntry*>(o->getUserPointer());
    if (body->solids.empty()) return nullptr;
    if (body->solids.size() > 1 && index >= 0 && index < static_cast<int>(body->solids.size()))
        return body->solids[static_cast<std::size_t>(index)];
    return body->solids.front();
}

Vector3 velocityOf(const BodyEntry* b) {
    return b && b->dynamic() ? fromBt(b->velocityBeforeStep) : Vector3::zero();
}

}  // namespace

void PhysicsWorld::Impl::gatherContacts() {
    // The collider pairs met so far in one manifold; a compound's manifold may hold several.
    struct Met {
        ColliderEntry* a;
        ColliderEntry* b;
        ContactTracker::Touch touch;
    };
    std::vector<Met> met;
    // A box trigger and a box begin to touch when they overlap, as Bullet's box test finds its first points
    // only then, and go on touching until they are more than kTouchMargin apart, as kept points would.
    for (const BoxTriggerMeeting& m : dispatcher.boxTriggerMeetings()) {
        ColliderEntry* a = colliderOf(m.a, -1);
        ColliderEntry* b = colliderOf(m.b, -1);
        if (!a || !b || a->detached || b->detached) continue;
        if (m.gap > 0 && !contacts.touching(*a, *b)) continue;
        contacts.observe(*a, *b, true, velocityOf(bodyOf(m.a)) - velocityOf(bodyOf(m.b)));
    }
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        // Most manifolds are of bounds that overlap without the shapes touching; their objects need no look.
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        bool trigger = isTriggerPair(o0, o1);
        BodyEntry* b0 = bodyOf(o0);
        BodyEntry* b1 = bodyOf(o1);
        // Solid contacts count when a dynamic body takes part; a trigger needs only some body.
        if (!trigger && !(b0 && b0->dynamic()) && !(b1 && b1->dynamic())) continue;
        met.clear();
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kTouchMargin) continue;
            ColliderEntry* a = colliderOf(o0, pt.m_index0);
            ColliderEntry* b = colliderOf(o1, pt.m_index1);
            if (!a || !b || a->detached || b->detached) continue;
            auto seen =
                std::find_if(met.begin(), met.end(), [&](const Met& f) { return f.a == a && f.b == b; });
            if (seen == met.end()) {
                met.push_back({a, b, contacts.observe(*a, *b, trigger, velocityOf(b0) - velocityOf(b1))});
                seen = met.end() - 1;
            }
            // Points are kept for the enter event only; Bullet's normal on B points towards A.
            if (!trigger && seen->touch.entering())
                contacts.addContact(seen->touch,
                                    {fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                                     fromBt(pt.m_normalWorldOnB), pt.getDistance()});
        }
    }
}

}  // namespace engine
