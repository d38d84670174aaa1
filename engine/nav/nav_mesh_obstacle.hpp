// Something that navigation agents keep clear of without being one: a car driven by a player, a cart pushed
// by physics. Seen from above it is everything within `radius` of a segment through `center` (in its object's
// space) along its object's facing, `length` long overall (a circle when `length` is no more than twice the
// radius); it moves with its object and does not change the mesh.
//
//   {"type": "NavMeshObstacle", "center": [0, 0, 0], "radius": 1.4, "length": 4.8}
#pragma once

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"
#include "engine/nav/nav_crowd.hpp"

namespace engine {

template <class T>
class TypeInfo;

class NavMeshObstacle : public Behaviour {
public:
    Vector3 center;
    float radius = 0.5f;
    float length = 0;

    NavShape shape() const;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<NavMeshObstacle>& t);
};

}  // namespace engine
