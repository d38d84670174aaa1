// An object that walks or drives over the current navigation mesh: given a destination it plans a path at
// once and follows it from wherever it stands, speeding up to `speed`, braking to stop within
// `stoppingDistance` of the end, and keeping clear of other agents and of obstacles on the way. Its transform
// follows, at the height of the mesh surface.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/nav/nav_agent_states.hpp"
#include "engine/nav/nav_crowd.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine {

template <class T>
class TypeInfo;
struct NavAvoider;

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;        // metres per second
    float acceleration = 8;    // metres per second squared, for speeding up and for braking
    float angularSpeed = 120;  // degrees per second
    float stoppingDistance = 0;
    // Its size: others keep this far from it. The mesh is expected to be baked about this far in from walls.
    float radius = 0.5f;
    // Its length along its facing, for something longer than it is wide (a vehicle): its shape is then a
    // capsule, `radius` to each side. No more than twice the radius leaves it a circle.
    float length = 0;
    int areaMask = kAllNavAreas;
    // While true the agent stands still; the path is kept and followed again once it is false.
    bool isStopped = false;
    // Keeps clear of other agents and of obstacles: slows, waits or swerves, to its right by preference.
    bool obstacleAvoidance = true;
    // Drives like a vehicle: it moves only along its facing, which turns toward its way at `angularSpeed`,
    // and slows before bends so it can make them; held up for a while by others, it backs off a little.
    // Otherwise it moves along its way and its facing follows.
    bool vehicleSteering = false;
    // How far its way keeps from the mesh's edges where it bends round them, so that a turn can be wide.
    float cornerClearance = 0;
    // Its way keeps to the right half of the mesh where it can, as traffic does that drives on the right.
    bool keepRight = false;

    // How far from the mesh the agent and its destination may be and still be moved onto it.
    static constexpr float kSnapDistance = 20.0f;

    // Plans from the agent's position to the mesh point nearest `target`. True when there is a path; a
    // partial one (the end cannot be reached within the area mask) leads as near as the mesh allows.
    bool setDestination(Vector3 target);
    void resetPath();
    // Moves the agent onto the mesh point nearest `position` and drops its path. Writing the transform
    // of an agent that has a path does not move it along the path; this does.
    bool warp(Vector3 position);

    NavMeshAgent();
    ~NavMeshAgent() override;

    bool hasPath() const { return state().hasPath; }
    NavPathStatus pathStatus() const { return path_.status; }
    // The path as it was planned.
    const NavMeshPath& path() const { return path_; }
    Vector3 destination() const { return destination_; }
    // Where its path ends: the destination, or the reachable point nearest it.
    Vector3 pathEnd() const { return state().end; }
    // It stands at the end of its path, or queued as near as it gets behind others standing there.
    bool reachedEnd() const { return state().hasPath && state().atEnd; }
    // Along the way from where the agent stands to the end of its path; 0 with no path.
    float remainingDistance() const;
    Vector3 velocity() const { return state().velocity; }
    // On its way with avoidance on: it shares the effort of keeping clear with the agents it meets.
    bool avoidsOthers() const;
    // What it takes up where it stands, seen from above.
    NavShape shape() const;

    void onEnable() override;
    void onDisable() override;
    // One frame of movement over `deltaTime` seconds, for code that moves an agent by itself. The engine
    // moves every live, started agent once a frame with stepAll.
    void step(float deltaTime);
    // Steps each agent with a state in `states` that is live and has started, in the order they were made,
    // and then writes where they stand to their transforms in one pass: their steps never read those
    // transforms, and a pass of writes alone keeps many of them in flight from memory at once.
    static void stepAll(NavAgentStates& states, float deltaTime);

    static void describe(TypeInfo<NavMeshAgent>& t);

private:
    bool plan(const NavMesh& mesh, Vector3 from, Vector3 target);
    NavPortal narrowed(NavPortal portal) const;
    // The way from where it stands, at most `count` points with this one first; true when the last is the
    // end. `memo` carries what the last pull found beyond its first corner.
    bool wayAhead(std::vector<Vector3>& way, std::size_t count, NavFunnelMemo* memo = nullptr) const;
    // What one frame's step has to go on.
    struct Stride {
        const NavMesh& mesh;
        const std::vector<Vector3>& way;  // from where it stands
        float limit;                      // the fastest it may go
        float toStop;                     // how far it may still go
        const NavNeighbour* neighbours;
        int count;
        float deltaTime;
    };
    void walk(const Stride& s);
    void drive(const Stride& s);
    void backOff(const Stride& s, Vector3 aim);
    // How fast it may go at most this frame to make the next bend, and where it heads for meanwhile.
    float bendLimit(const std::vector<Vector3>& way, Vector3& aim) const;
    NavAvoider avoider(const NavMesh& mesh) const;
    void stand();
    // Someone already stands at its end, or queues for it, just ahead: it queues behind them.
    bool queuesAtEnd(const NavNeighbour* neighbours, int count) const;
    NavShape shapeAt(Vector3 centre, Vector3 axis) const;
    void turnTo(float yaw);
    Vector3 avoid(const NavMesh& mesh, Vector3 wish, const NavNeighbour* neighbours, int count);
    // Takes it toward `target` over the surface, facing along `axis`, without closing in on a neighbour it
    // would touch; false when even standing there so would, and then nothing changes.
    bool moveToward(const NavMesh& mesh, Vector3 target, Vector3 axis, const NavNeighbour* neighbours,
                    int count);
    void followCorridor(const NavMesh& mesh, int polygon);
    // It stands on corridor_[corridorIndex] now: its state takes that polygon and the portals after it.
    void standAt(std::size_t corridorIndex);
    void face(Vector3 direction, float deltaTime);
    // Writes where it stands, and its facing when `turned`, to its transform.
    void place(bool turned);
    NavAgentState& state() { return (*states_)[slot_]; }
    const NavAgentState& state() const { return (*states_)[slot_]; }

    // What every step reads comes first, next to the public settings, so a step touches few cache lines of
    // the agent itself.
    // Shared with the crowd, which the agent may outlive when both go with their engine.
    std::shared_ptr<NavAgentStates> states_;
    std::uint32_t slot_ = 0;
    bool sampled_ = false;  // an avoiding velocity was chosen in the frame before
    std::uint64_t meshSerial_ = 0;
    // The planned polygons and any the agent strayed into; it stands on corridor_[state().corridorIndex],
    // and portals_[i] (narrowed by cornerClearance) leads from corridor_[i] to corridor_[i + 1].
    std::vector<NavPortal> portals_;
    std::vector<int> corridor_;
    NavMeshPath path_;
    Vector3 destination_;
    float heldUp_ = 0;      // seconds a vehicle has wished to move and could not
    float backingOff_ = 0;  // seconds it has left to back off
    Vector3 avoided_;       // the avoiding velocity chosen last
};

}  // namespace engine
