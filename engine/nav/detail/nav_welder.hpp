// Vertex welding: a point within the tolerance of an earlier one becomes that one, so polygons that meet
// at slightly different coordinates still share an edge.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.hpp"

namespace engine {

class NavWelder {
public:
    explicit NavWelder(float tolerance);
    // The index in `out` of the welded vertex for `p`, appending it when it is new.
    int add(Vector3 p, std::vector<Vector3>& out);

private:
    long long cell(float v) const;

    float tolerance_;
    // Tolerance-sized cells; a point's candidates are in the 27 cells around it.
    std::unordered_multimap<std::uint64_t, int> cells_;
};

}  // namespace engine
