// Vertex welding over a hash of tolerance-sized cells.
#include "engine/nav/detail/nav_welder.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Merges each point into one already kept within the tolerance, searching the point's own grid
// cell and the 26 around it; true distance decides, so two cells sharing a hash cost time but
// cause no false weld.
std::uint64_t cellKey(long long x, long long y, long long z) {
    auto h = [](long long v, std::uint64_t k) { return static_cast<std::uint64_t>(v) * k; };
    return h(x, 0x9E3779B97F4A7C15ull) ^ h(y, 0xC2B2AE3D27D4EB4Full) ^ h(z, 0x165667B19E3779F9ull);
}

}  // namespace

NavWelder::NavWelder(float tolerance) : tolerance_(std::max(tolerance, 1e-6f)) {}

// The clamp keeps the cast in range for huge quotients and leaves room for the steps of one that
// add takes.
long long NavWelder::cell(float v) const {
    return static_cast<long long>(std::clamp(std::floor(static_cast<double>(v) / tolerance_), -4e18, 4e18));
}

// Indices in cells_ refer to `out`, so later calls must pass the same vector with its earlier
// points in place.
int NavWelder::add(Vector3 p, std::vector<Vector3>& out) {
    long long cx = cell(p.x), cy = cell(p.y), cz = cell(p.z);
    for (long long dx = -1; dx <= 1; ++dx)
        for (long long dy = -1; dy <= 1; ++dy)
            for (long long dz = -1; dz <= 1; ++dz) {
                auto range = cells_.equal_range(cellKey(cx + dx, cy + dy, cz + dz));
                for (auto it = range.first; it != range.second; ++it)
                    if ((out[static_cast<std::size_t>(it->second)] - p).sqrMagnitude() <=
                        tolerance_ * tolerance_)
                        return it->second;
            }
    int index = static_cast<int>(out.size());
    out.push_back(p);
    cells_.emplace(cellKey(cx, cy, cz), index);
    return index;
}

}  // namespace engine
