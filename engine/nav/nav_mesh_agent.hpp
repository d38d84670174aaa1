// An object that walks the current navigation mesh: given a destination it plans a path at once and
// follows its corners, speeding up to `speed`, braking to stop within `stoppingDistance` of the end, and
// turning about y toward where it goes. Its transform follows, at the height of the mesh surface.
#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine {

template <class T>
class TypeInfo;

class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;        // metres per second
    float acceleration = 8;    // metres per second squared, for speeding up and for braking
    float angularSpeed = 120;  // degrees per second
    float stoppingDistance = 0;
    float radius = 0.5f;  // the mesh is expected to be baked this far in from walls
    int areaMask = kAllNavAreas;
    // While true the agent stands still; the path is kept and followed again once it is false.
    bool isStopped = false;

    // How far from the mesh the agent and its destination may be and still be moved onto it.
    static constexpr float kSnapDistance = 20.0f;

    // Plans from the agent's position to the mesh point nearest `target`. True when there is a path; a
    // partial one (the end cannot be reached within the area mask) leads as near as the mesh allows.
    bool setDestination(Vector3 target);
    void resetPath();
    // Moves the agent onto the mesh point nearest `position` and drops its path. Writing the transform
    // of an agent that has a path does not move it along the path; this does.
    bool warp(Vector3 position);

    bool hasPath() const { return hasPath_; }
    NavPathStatus pathStatus() const { return path_.status; }
    const NavMeshPath& path() const { return path_; }
    Vector3 destination() const { return destination_; }
    // Along the path from the agent to its end; 0 with no path.
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }

    void update() override;
    // One frame of movement over `deltaTime` seconds; update() calls it with the scaled frame time. Public
    // so that many agents can be stepped in a tight loop.
    void step(float deltaTime);

    static void describe(TypeInfo<NavMeshAgent>& t);

private:
    bool plan(const NavMesh& mesh, Vector3 from, Vector3 target);
    void followSurface(const NavMesh& mesh);

    NavMeshPath path_;
    std::vector<float> tail_;  // path length from each corner to the end
    std::size_t nextCorner_ = 0;
    std::size_t corridorIndex_ = 0;
    std::uint64_t meshSerial_ = 0;
    Vector3 position_;
    Vector3 destination_;
    Vector3 velocity_;
    float currentSpeed_ = 0;
    float yaw_ = 0;
    bool hasPath_ = false;
};

}  // namespace engine
