// Contact bookkeeping: which collider pairs touch after each sub-step, the enter and exit events that follow
// from the difference, and their dispatch to the behaviours of both objects once the step is over.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/detail/physics_entries.hpp"

namespace engine {

class ContactTracker {
public:
    ContactTracker();
    ~ContactTracker();
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    // What observe found: when the pair has just begun to touch, the enter event that takes its points.
    struct Touch {
        static constexpr std::size_t kNoEvent = ~std::size_t{0};
        std::size_t event = kNoEvent;
        bool flipped = false;  // the pair is kept as (b, a)
        bool entering() const { return event != kNoEvent; }
    };

    void beginStep() { ++step_; }
    // Colliders a and b touch in this sub-step, their relative velocity being a's minus b's.
    Touch observe(const ColliderEntry& a, const ColliderEntry& b, bool trigger, Vector3 relativeVelocity);
    // Whether a and b touched when the last sub-step ended.
    bool touching(const ColliderEntry& a, const ColliderEntry& b) const;
    // A contact point of an entering pair, its normal pointing from b towards a as observed.
    void addContact(const Touch& touch, ContactPoint point);
    // Pairs not observed in this sub-step have ended.
    void endStep();
    // Pairs with a side among `departed` that is no longer attached end now, whether or not the world steps.
    void endDetached(const std::vector<std::uint64_t>& departed,
                     const std::function<bool(std::uint64_t colliderKey)>& attached);
    // Keeps what a departing collider's partners will be told of it (its object may be gone by then).
    void colliderLeaving(const Collider& collider);
    // Calls the queued events' callbacks, in the order they happened.
    void dispatch();
    // Forgets every pair and event without reporting them.
    void clear();

private:
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> body;
        std::string name, tag;
        int layer = 0;
        bool trigger = false;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    // What every sub-step reads of a pair comes first, so that it shares a cache line with the key.
    struct Pair {
        Key key;
        std::uint64_t seen = 0;
        bool trigger = false;
        // Where the pair stands in the touching lists of its two colliders.
        std::size_t atA = 0, atB = 0;
        Side a, b;
    };
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        Kind kind;
        Side a, b;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;
    };
    // Keys are handle slots in the high half and generations (mostly alike) in the low half, so both halves
    // of both keys are mixed.
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            std::uint64_t h = key.first * 0x9E3779B97F4A7C15ull + key.second;
            h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
            h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
            return static_cast<std::size_t>(h ^ (h >> 31));
        }
    };

    static Side sideOf(const ColliderEntry& entry);
    static void snapshot(Side& side);
    void queueExit(const Pair& pair);
    // Ends the pairs in ending_, their exits queued in key order so that runs repeat exactly.
    void endPairs();
    void link(Pair& pair);
    void unlink(const Pair& pair);
    void unlinkAt(std::uint64_t colliderKey, std::size_t at);
    void deliver(const Event& event, const Side& self, const Side& other, bool flip);
    Collider& standIn(const Side& side);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    // Each collider's pairs, so that one leaving touches only its own.
    std::unordered_map<std::uint64_t, std::vector<Pair*>> touching_;
    std::vector<Key> ending_;
    std::vector<Event> events_;
    std::uint64_t step_ = 0;
    // Stand-ins for colliders destroyed before their exit was reported; never running.
    Scene ghosts_{"physics stand-ins"};
};

}  // namespace engine
