// String pulling: the shortest way through a chain of portals, as the corners where it turns.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/nav/nav_agent_states.hpp"
#include "engine/nav/nav_mesh.hpp"

namespace engine {

// Appends start, the portal ends the way bends around, and end to `corners`; the portals are `near` followed
// by `far`. The test is made seen from above (x, z); corners keep their heights. With `maxCorners`, it stops
// once that many points (start included) are there; it returns whether the end is among them. With `memo`, a
// way that bends round the same first corner as the one it remembers takes the rest from it, and the memo
// keeps what this one found.
bool pullString(Vector3 start, Vector3 end, std::span<const NavPortal> near, std::span<const NavPortal> far,
                std::vector<Vector3>& corners, std::size_t maxCorners = static_cast<std::size_t>(-1),
                NavFunnelMemo* memo = nullptr);

}  // namespace engine
