// What every navigation agent changes each frame, kept for all the agents of one engine in one array, so that
// a frame over many agents walks memory in order instead of chasing each component's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine {

class Transform;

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
    // Its agent, whose fields its next step reads first: fetched while the agent before it steps.
    const void* agent = nullptr;
    std::uint32_t nearCount = 0;
    NavPortal near[kNearPortals];
};

class NavAgentStates {
public:
    // A slot for one agent's lifetime; those of agents that went are given out again.
    std::uint32_t claim();
    void release(std::uint32_t slot);
    NavAgentState& operator[](std::uint32_t slot) { return states_[slot]; }
    const NavAgentState& operator[](std::uint32_t slot) const { return states_[slot]; }
    // Agents mostly step in the order their slots were claimed: the next one's memory is asked for early.
    void prefetchAfter(std::uint32_t slot) const {
        if (slot + 1 >= states_.size()) return;
        const NavAgentState& next = states_[slot + 1];
        auto fetch = [](const void* at, int lines) {
            for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(at) + 64 * i);
        };
        fetch(next.agent, 4);
        fetch(next.transform, 4);
    }

private:
    std::vector<NavAgentState> states_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
