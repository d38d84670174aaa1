// Contact pairs, their events and the dispatch of those events.
#include "engine/physics/detail/contact_tracker.hpp"

#include <algorithm>

#include "engine/core/callback_guard.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
namespace {

Vector3 flipped(Vector3 v, bool flip) {
    return flip ? -v : v;
}

}  // namespace

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

ContactTracker::Side ContactTracker::sideOf(const ColliderEntry& entry) {
    Side side;
    side.collider = entry.collider;
    if (entry.body) side.body = entry.body->rigidbody;
    snapshot(side);
    return side;
}

void ContactTracker::snapshot(Side& side) {
    Collider* c = side.collider.get();
    if (!c) return;
    side.name = c->gameObject().name();
    side.tag = c->gameObject().tag();
    side.layer = c->gameObject().layer();
    side.trigger = c->isTrigger;
}

void ContactTracker::observe(ContactObservation o) {
    if (o.b->key < o.a->key) {
        std::swap(o.a, o.b);
        o.relativeVelocity = -o.relativeVelocity;
        for (ContactPoint& p : o.contacts) p.normal = -p.normal;
    }
    Key key{o.a->key, o.b->key};
    auto [it, added] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    pair.seen = step_;
    if (!added) return;
    pair.a = sideOf(*o.a);
    pair.b = sideOf(*o.b);
    pair.trigger = o.trigger;
    events_.push_back({o.trigger ? Kind::TriggerEnter : Kind::CollisionEnter, pair.a, pair.b,
                       o.relativeVelocity, std::move(o.contacts)});
}

void ContactTracker::queueExit(const Pair& pair) {
    Vector3 relative;
    Rigidbody* a = pair.a.body.get();
    Rigidbody* b = pair.b.body.get();
    relative = (a ? a->velocity() : Vector3::zero()) - (b ? b->velocity() : Vector3::zero());
    events_.push_back({pair.trigger ? Kind::TriggerExit : Kind::CollisionExit, pair.a, pair.b, relative, {}});
}

void ContactTracker::endPairs(const std::function<bool(const Key&, const Pair&)>& ended) {
    ending_.clear();
    for (const auto& [key, pair] : pairs_)
        if (ended(key, pair)) ending_.push_back(key);
    std::sort(ending_.begin(), ending_.end());
    for (const Key& key : ending_) {
        auto it = pairs_.find(key);
        queueExit(it->second);
        pairs_.erase(it);
    }
}

void ContactTracker::endStep() {
    endPairs([&](const Key&, const Pair& pair) { return pair.seen != step_; });
}

void ContactTracker::endDetached(const std::function<bool(std::uint64_t)>& attached) {
    endPairs([&](const Key& key, const Pair&) { return !attached(key.first) || !attached(key.second); });
}

void ContactTracker::colliderLeaving(const Collider& collider) {
    std::uint64_t key = objectKey(collider.id());
    for (auto& [k, pair] : pairs_) {
        if (k.first == key) snapshot(pair.a);
        if (k.second == key) snapshot(pair.b);
    }
}

void ContactTracker::dispatch() {
    // Callbacks may destroy, deactivate or create things; every handle is checked again before each call.
    auto events = std::move(events_);
    events_.clear();
    for (const Event& e : events) {
        deliver(e, e.a, e.b, false);
        deliver(e, e.b, e.a, true);
    }
    ghosts_.releaseDestroyed();
}

Collider& ContactTracker::standIn(const Side& side) {
    GameObject& object = ghosts_.createObject(side.name);
    object.setTag(side.tag);
    object.setLayer(side.layer);
    auto& collider = object.addComponent<BoxCollider>();
    collider.isTrigger = side.trigger;
    ghosts_.destroyObject(object);
    return collider;
}

void ContactTracker::deliver(const Event& e, const Side& self, const Side& other, bool flip) {
    Collider* own = self.collider.get();
    if (!own) return;
    std::vector<Ref<GameObject>> receivers{Ref<GameObject>(&own->gameObject())};
    if (Rigidbody* body = self.body.get(); body && &body->gameObject() != &own->gameObject())
        receivers.emplace_back(&body->gameObject());

    bool entering = e.kind == Kind::TriggerEnter || e.kind == Kind::CollisionEnter;
    Collider* ghost = nullptr;
    for (const Ref<GameObject>& receiver : receivers) {
        GameObject* object = receiver.get();
        if (!object) continue;
        std::vector<Ref<Behaviour>> behaviours;
        for (const auto& c : object->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->alive()) behaviours.emplace_back(b);
        for (const Ref<Behaviour>& handle : behaviours) {
            Behaviour* b = handle.get();
            if (!b || !b->isActiveAndEnabled()) continue;
            Collider* partner = other.collider.get();
            if (!partner) {
                // An enter whose other side is already gone is not worth reporting: its exit follows.
                if (entering) return;
                if (!ghost) ghost = &standIn(other);
                partner = ghost;
            }
            switch (e.kind) {
                case Kind::TriggerEnter:
                    guardedCall(*b, "OnTriggerEnter", [&] { b->onTriggerEnter(*partner); });
                    break;
                case Kind::TriggerExit:
                    guardedCall(*b, "OnTriggerExit", [&] { b->onTriggerExit(*partner); });
                    break;
                case Kind::CollisionEnter:
                case Kind::CollisionExit: {
                    Collision collision{*partner, partner->gameObject(),
                                        partner == ghost ? nullptr : other.body.get(),
                                        flipped(e.relativeVelocity, flip), e.contacts};
                    for (ContactPoint& p : collision.contacts) p.normal = flipped(p.normal, flip);
                    if (e.kind == Kind::CollisionEnter)
                        guardedCall(*b, "OnCollisionEnter", [&] { b->onCollisionEnter(collision); });
                    else
                        guardedCall(*b, "OnCollisionExit", [&] { b->onCollisionExit(collision); });
                    break;
                }
            }
        }
    }
}

void ContactTracker::clear() {
    pairs_.clear();
    events_.clear();
    ghosts_.releaseDestroyed();
}

}  // namespace engine
