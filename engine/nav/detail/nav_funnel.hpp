// String pulling: the shortest way through a chain of portals, as the corners where it turns.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/nav/nav_mesh.hpp"

namespace engine {

// Appends start, the portal ends the way bends around, and end to `corners`; the portals are `near` followed
// by `far`. The test is made seen from above (x, z); corners keep their heights. With `maxCorners`, it stops
// once that many points (start included) are there; it returns whether the end is among them.
bool pullString(Vector3 start, Vector3 end, std::span<const NavPortal> near, std::span<const NavPortal> far,
                std::vector<Vector3>& corners, std::size_t maxCorners = static_cast<std::size_t>(-1));

}  // namespace engine
