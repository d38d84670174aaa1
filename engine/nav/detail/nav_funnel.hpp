// String pulling: the shortest way through a chain of portals, as the corners where it turns.
#pragma once

#include <vector>

#include "engine/math/vector.hpp"

namespace engine {

struct NavPortal {
    Vector3 left, right;  // as seen by a walker passing through
};

// Appends start, the portal ends the way bends around, and end to `corners`. The test is made seen from
// above (x, z); corners keep their heights.
void pullString(Vector3 start, Vector3 end, const std::vector<NavPortal>& portals,
                std::vector<Vector3>& corners);

}  // namespace engine
