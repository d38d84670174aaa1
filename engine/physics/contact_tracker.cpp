// Contact pairs, their events and the dispatch of those events.
#include "engine/physics/detail/contact_tracker.hpp"

#include <algorithm>

#include "engine/core/callback_guard.hpp"
#include "engine/core/game_object.hpp"

namespace engine {
namespace {

// Turns the touches observed in each sub-step into enter and exit events and later delivers them
// to the behaviours on both sides. Between beginStep and endStep, observe stamps each touching
// pair with the step number; endStep ends the pairs whose stamp is old. Pairs are stored with the
// smaller key first, and events hold velocity and normals as seen from that first side, so they
// are negated for the second. Events carry their own copies of both sides, so they outlive the
// pair until dispatch.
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

// A collider that is already gone leaves the earlier copy untouched, which is what standIn later
// relies on.
void ContactTracker::snapshot(Side& side) {
    Collider* c = side.collider.get();
    if (!c) return;
    side.name = c->gameObject().name();
    side.tag = c->gameObject().tag();
    side.layer = c->gameObject().layer();
    side.trigger = c->isTrigger;
}

// Only a new pair queues an event; a known one just gets its stamp renewed and returns a Touch
// that is not entering. With a.key 9 and b.key 4 the pair is stored as {4, 9}, flipped, and the
// velocity is negated to match.
ContactTracker::Touch ContactTracker::observe(const ColliderEntry& a, const ColliderEntry& b, bool trigger,
                                              Vector3 relativeVelocity) {
    Touch touch;
    touch.flipped = b.key < a.key;
    const ColliderEntry& first = touch.flipped ? b : a;
    const ColliderEntry& second = touch.flipped ? a : b;
    Key key{first.key, second.key};
    auto [it, added] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    pair.seen = step_;
    if (!added) return touch;
    pair.key = key;
    pair.a = sideOf(first);
    pair.b = sideOf(second);
    pair.trigger = trigger;
    link(pair);
    // An index rather than a pointer, because events_ may reallocate as more pairs enter. It holds
    // until the queue is dispatched or cleared.
    touch.event = events_.size();
    events_.push_back({trigger ? Kind::TriggerEnter : Kind::CollisionEnter,
                       pair.a,
                       pair.b,
                       touch.flipped ? -relativeVelocity : relativeVelocity,
                       {}});
    return touch;
}

bool ContactTracker::touching(const ColliderEntry& a, const ColliderEntry& b) const {
    return pairs_.count(b.key < a.key ? Key{b.key, a.key} : Key{a.key, b.key}) != 0;
}

// Call only for a Touch that is entering; otherwise `event` is kNoEvent and indexes nothing.
void ContactTracker::addContact(const Touch& touch, ContactPoint point) {
    if (touch.flipped) point.normal = -point.normal;
    events_[touch.event].contacts.push_back(point);
}

// Raw pointers to pairs are kept here, which works because unordered_map does not move its
// elements when it rehashes.
void ContactTracker::link(Pair& pair) {
    std::vector<Pair*>& ofA = touching_[pair.key.first];
    pair.atA = ofA.size();
    ofA.push_back(&pair);
    std::vector<Pair*>& ofB = touching_[pair.key.second];
    pair.atB = ofB.size();
    ofB.push_back(&pair);
}

// Removes in constant time by moving the last entry into the gap. Taking index 0 from [P, Q, R]
// leaves [R, Q], and R's stored position on this collider's side becomes 0.
void ContactTracker::unlinkAt(std::uint64_t colliderKey, std::size_t at) {
    auto it = touching_.find(colliderKey);
    std::vector<Pair*>& list = it->second;
    Pair* moved = list.back();
    list[at] = moved;
    (moved->key.first == colliderKey ? moved->atA : moved->atB) = at;
    list.pop_back();
    if (list.empty()) touching_.erase(it);
}

void ContactTracker::unlink(const Pair& pair) {
    unlinkAt(pair.key.first, pair.atA);
    unlinkAt(pair.key.second, pair.atB);
}

// The velocities are those at the time of the exit; a side with no body, or whose body is gone,
// counts as still.
void ContactTracker::queueExit(const Pair& pair) {
    Vector3 relative;
    Rigidbody* a = pair.a.body.get();
    Rigidbody* b = pair.b.body.get();
    relative = (a ? a->velocity() : Vector3::zero()) - (b ? b->velocity() : Vector3::zero());
    events_.push_back({pair.trigger ? Kind::TriggerExit : Kind::CollisionExit, pair.a, pair.b, relative, {}});
}

void ContactTracker::endPairs() {
    std::sort(ending_.begin(), ending_.end());
    // A pair is listed twice when both its colliders departed; a repeat would look up a key
    // already erased.
    ending_.erase(std::unique(ending_.begin(), ending_.end()), ending_.end());
    for (const Key& key : ending_) {
        auto it = pairs_.find(key);
        // The exit and the unlinking both read the pair, so erasing it comes last.
        queueExit(it->second);
        unlink(it->second);
        pairs_.erase(it);
    }
    ending_.clear();
}

void ContactTracker::endStep() {
    // Ended keys are gathered first because erasing inside this loop would invalidate its
    // iterator.
    for (const auto& [key, pair] : pairs_)
        if (pair.seen != step_) ending_.push_back(key);
    endPairs();
}

void ContactTracker::endDetached(const std::vector<std::uint64_t>& departed,
                                 const std::function<bool(std::uint64_t)>& attached) {
    for (std::uint64_t collider : departed) {
        auto it = touching_.find(collider);
        // A collider that left but is attached again keeps its pairs.
        if (it == touching_.end() || attached(collider)) continue;
        for (const Pair* pair : it->second) ending_.push_back(pair->key);
    }
    endPairs();
}

// Refreshes the copy taken when the pair began, so a later rename or a change of tag or layer is
// reported. Must run while the collider can still be read.
void ContactTracker::colliderLeaving(const Collider& collider) {
    std::uint64_t key = objectKey(collider.id());
    auto it = touching_.find(key);
    if (it == touching_.end()) return;
    for (Pair* pair : it->second) snapshot(pair->key.first == key ? pair->a : pair->b);
}

void ContactTracker::dispatch() {
    // Callbacks may destroy, deactivate or create things; every handle is checked again before each call.
    auto events = std::move(events_);
    // Events queued by the callbacks land in this emptied list and wait for the next dispatch,
    // leaving the loop's own list undisturbed.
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
    // The collider's own object hears first, then its body's object if that is a different one.
    std::vector<Ref<GameObject>> receivers{Ref<GameObject>(&own->gameObject())};
    if (Rigidbody* body = self.body.get(); body && &body->gameObject() != &own->gameObject())
        receivers.emplace_back(&body->gameObject());

    bool entering = e.kind == Kind::TriggerEnter || e.kind == Kind::CollisionEnter;
    Collider* ghost = nullptr;
    for (const Ref<GameObject>& receiver : receivers) {
        GameObject* object = receiver.get();
        if (!object) continue;
        // Handles are collected before any call, since a callback may add or remove components and
        // upset a direct walk of the list.
        std::vector<Ref<Behaviour>> behaviours;
        for (const auto& c : object->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->alive()) behaviours.emplace_back(b);
        for (const Ref<Behaviour>& handle : behaviours) {
            Behaviour* b = handle.get();
            if (!b || !b->isActiveAndEnabled()) continue;
            // Looked up again for each behaviour, as the previous callback may have destroyed the
            // partner.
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
                    // Built anew for each behaviour, so flipping the normals below changes a copy
                    // and not the stored event.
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

// Pairs still touching afterwards count as new and enter again when next observed.
void ContactTracker::clear() {
    pairs_.clear();
    touching_.clear();
    events_.clear();
    ghosts_.releaseDestroyed();
}

}  // namespace engine
