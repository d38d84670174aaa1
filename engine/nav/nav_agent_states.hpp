// What every navigation agent changes each frame, kept for all the agents of one engine in one array in the
// order they were made, so that a frame over many agents walks memory in order instead of chasing each
// component's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine {

class Transform;
class NavMeshAgent;

// Once the way first bends round a portal's end, the rest of it depends on that corner alone, not on where
// the way started: a pull from elsewhere that bends round the same first corner takes the rest from here.
struct NavFunnelMemo {
    static constexpr std::size_t kCorners = 2;
    // Set by the caller before a pull: where `near` starts among the corridor's portals.
    std::size_t firstPortal = 0;
    // What the last pull that could be kept found; the caller clears it whenever its portals or end change.
    bool kept = false;
    std::uint32_t count = 0;
    std::size_t apexPortal = 0;  // the portal whose end was the first corner
    std::size_t maxCorners = 0;
    Vector3 apex;
    Vector3 after[kCorners];  // the points after the first corner
    bool reachedEnd = false;
};

struct NavAgentState {
    // The first portals of the rest of its corridor, copied out of the agent's own array whenever that
    // array or its place in it changes: the way ahead is mostly pulled through these alone.
    static constexpr std::size_t kNearPortals = 12;

    Vector3 position;  // where it stands while it has a path
    Vector3 end;       // where its path ends
    Vector3 velocity;
    Vector3 facing{0, 0, 1};  // along yaw
    float yaw = 0;
    float currentSpeed = 0;
    std::size_t corridorIndex = 0;  // the corridor polygon it stands on
    int polygon = -1;               // and that polygon
    bool hasPath = false;
    bool atEnd = false;
    // Its own object's transform, and the rotation last written there for `placedYaw`.
    Transform* transform = nullptr;
    Quaternion placed;
    float placedYaw = 0;
    bool rotationPlaced = false;
    bool turnedSincePlaced = false;  // its facing is due with its position at the next write
    // Its agent, whose fields its step reads first: fetched while the agents before it step. None in a slot
    // whose agent went.
    NavMeshAgent* agent = nullptr;
    std::uint32_t nearCount = 0;
    NavPortal near[kNearPortals];
    NavFunnelMemo way;  // cleared whenever its portals or its end change
};

class NavAgentStates {
public:
    // A slot for one agent's lifetime, after every slot given out before it, so that slot order is the
    // order the agents were made (and attached).
    std::uint32_t claim();
    void release(std::uint32_t slot);
    std::uint32_t size() const { return static_cast<std::uint32_t>(states_.size()); }
    NavAgentState& operator[](std::uint32_t slot) { return states_[slot]; }
    const NavAgentState& operator[](std::uint32_t slot) const { return states_[slot]; }
    // Once many slots are left over by agents that went, the rest move down in order; `moved(state, slot)`
    // tells each moved one's agent its new slot.
    template <class Moved>
    void compact(Moved moved) {
        if (released_ == 0 || released_ < states_.size() / 4) return;
        std::uint32_t to = 0;
        for (std::uint32_t from = 0; from < states_.size(); ++from) {
            if (!states_[from].agent) continue;
            if (to != from) {
                states_[to] = states_[from];
                moved(states_[to], to);
            }
            ++to;
        }
        states_.resize(to);
        released_ = 0;
    }

private:
    std::vector<NavAgentState> states_;
    std::size_t released_ = 0;
};

}  // namespace engine
