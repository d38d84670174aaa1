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

// Two colliders seen touching in one sub-step; contact normals point from b towards a, and the relative
// velocity is a's minus b's.
struct ContactObservation {
    ColliderEntry* a = nullptr;
    ColliderEntry* b = nullptr;
    bool trigger = false;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;
};

class ContactTracker {
public:
    ContactTracker();
    ~ContactTracker();
    ContactTracker(const ContactTracker&) = delete;
    ContactTracker& operator=(const ContactTracker&) = delete;

    void beginStep() { ++step_; }
    void observe(ContactObservation observation);
    // Pairs not observed in this sub-step have ended.
    void endStep();
    // Pairs with a side whose collider left the world end now, whether or not the world steps.
    void endDetached(const std::function<bool(std::uint64_t colliderKey)>& attached);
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
    struct Pair {
        Side a, b;
        bool trigger = false;
        std::uint64_t seen = 0;
    };
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        Kind kind;
        Side a, b;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> contacts;
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::uint64_t>{}(key.first * 0x9E3779B97F4A7C15ull ^ key.second);
        }
    };

    static Side sideOf(const ColliderEntry& entry);
    static void snapshot(Side& side);
    void queueExit(const Pair& pair);
    // Ends the pairs `ended` picks, their exits queued in key order so that runs repeat exactly.
    void endPairs(const std::function<bool(const Key&, const Pair&)>& ended);
    void deliver(const Event& event, const Side& self, const Side& other, bool flip);
    Collider& standIn(const Side& side);

    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::vector<Key> ending_;
    std::vector<Event> events_;
    std::uint64_t step_ = 0;
    // Stand-ins for colliders destroyed before their exit was reported; never running.
    Scene ghosts_{"physics stand-ins"};
};

}  // namespace engine
