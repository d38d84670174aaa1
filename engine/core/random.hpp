// The engine's one random source. Seeded from the command line so a run can be repeated exactly.
#pragma once

#include <cstdint>
#include <random>

#include "engine/math/vector.hpp"

namespace engine {

class Random {
public:
    static void seed(std::uint64_t value);
    // In [0, 1).
    static float value();
    // In [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // In [min, max].
    static float range(float min, float max);
    // A point inside the sphere of radius 1, evenly spread through its volume.
    static Vector3 insideUnitSphere();

private:
    static std::mt19937_64& engine();
};

}  // namespace engine
