// Choosing a velocity that keeps clear of the neighbours: the wished one when it meets no one within the
// horizon, else the best of a fan of headings and speeds around it, weighed by how far it strays from the
// wish and from the present velocity, by how soon it would touch someone ahead of it, and by turning left (so
// two that meet head on both pass to their right). Running off the mesh counts like touching someone.
// Someone behind is left to avoid it, and one that comes up behind another avoids it alone. Shapes are
// capsules seen from above: a segment along the facing, and a radius round it (a circle when the segment
// has no length); they keep their facing over the horizon.
#pragma once

#include "engine/nav/nav_crowd.hpp"
#include "engine/nav/nav_mesh_data.hpp"

namespace engine {

class NavMesh;

inline constexpr float kAvoidanceHorizon = 2.5f;  // seconds ahead that a meeting counts

struct NavAvoider {
    NavShape shape;
    Vector3 velocity;  // the present one
    float maxSpeed = 0;
    bool vehicle = false;
    const NavMesh* mesh = nullptr;
    int polygon = -1;  // the one it stands on
    int areaMask = kAllNavAreas;
};

// The velocity to take instead of `wish`; both lie in XZ.
Vector3 avoidingVelocity(const NavAvoider& self, Vector3 wish, const NavNeighbour* neighbours, int count);

// Seconds until `self`, moving at `velocity`, first touches a neighbour ahead of it, at most the horizon; 0
// when it touches one already and `velocity` takes it closer.
float timeToContact(const NavAvoider& self, Vector3 velocity, const NavNeighbour* neighbours, int count);

// How far apart two shapes are, edge to edge (negative when they overlap).
float gapBetween(const NavShape& a, const NavShape& b);

}  // namespace engine
