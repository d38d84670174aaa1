// The navigation agents and obstacles of one engine, which keep clear of one another. The crowd moves its
// agents once a frame, right after the behaviours' update(). Where each one stands is sorted into a grid
// over XZ at the first question of a frame, so an agent looks only at the cells around it, never at every
// other agent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/frame_system.hpp"
#include "engine/math/vector.hpp"
#include "engine/nav/nav_agent_states.hpp"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

// What an agent or obstacle takes up, seen from above: a segment through its centre along its facing, and
// everything within `radius` of it (a circle when the segment has no length).
struct NavShape {
    Vector3 centre;
    Vector3 axis{0, 0, 1};  // unit, in XZ
    float halfLength = 0;
    float radius = 0;
};

struct NavNeighbour {
    NavShape shape;  // as it was when the grid was made
    Vector3 velocity;
    // An agent that is steering clear too, so the two share the effort; obstacles, and agents that stand or
    // do not avoid, leave it all to the other.
    bool avoids = false;
    // An agent standing at the end of its path (or queued behind others standing there), and that end.
    bool atEnd = false;
    Vector3 end;
    const NavMeshAgent* agent = nullptr;  // one of these two
    const NavMeshObstacle* obstacle = nullptr;

    // As it stands now: an agent that stepped earlier in this frame has moved on.
    NavShape liveShape() const;
};

class NavCrowd : public FrameSystem {
public:
    // The current engine's crowd, made on first use.
    static NavCrowd& current();

    // Every live, started agent of this engine steps over the frame's scaled time, in the order they were
    // made.
    void afterUpdate(float deltaTime) override;

    void add(NavMeshAgent& agent);
    void remove(NavMeshAgent& agent);
    void add(NavMeshObstacle& obstacle);
    void remove(NavMeshObstacle& obstacle);

    // Sorts everyone into the grid as they stand now. The first question of a frame does it by itself; code
    // that steps agents in a loop of its own calls it before each of its frames.
    void refresh();
    // Up to `max` of the others whose edges come within `range` of `self`'s, nearest first (by the gap
    // between their shapes within a metre of touching, by their bounding circles beyond); how many goes back.
    int neighbours(const NavMeshAgent& self, float range, NavNeighbour* out, int max);
    // How far ahead an agent looks for others: what it covers at its top speed in two seconds, and room to
    // turn.
    static float lookRange(const NavMeshAgent& agent);

    std::size_t agentCount() const { return agents_.size(); }
    // Where every agent of this engine keeps its per-frame state.
    const std::shared_ptr<NavAgentStates>& states() const { return states_; }

private:
    struct Obstacle {
        NavMeshObstacle* obstacle;
        Vector3 last;  // where it stood at the last refresh, for its velocity
        double lastTime;
        Vector3 velocity;
    };
    void sortIntoCells();

    std::shared_ptr<NavAgentStates> states_ = std::make_shared<NavAgentStates>();
    std::vector<NavMeshAgent*> agents_;
    std::vector<Obstacle> obstacles_;
    std::vector<NavNeighbour> entries_;
    std::vector<int> cellStart_;  // columns_ * rows_ + 1 offsets into cellEntries_
    std::vector<int> cellEntries_;
    std::vector<int> scratch_;  // each entry's cell while sorting
    float originX_ = 0, originZ_ = 0, cellSize_ = 1;
    int columns_ = 0, rows_ = 0;
    float largestReach_ = 0;  // the largest distance from a centre to an edge
    std::int64_t frame_ = -1;
    bool dirty_ = true;
};

}  // namespace engine
