// One generator for the whole program; distributions are written out so results do not depend on the
// standard library's distribution implementations.
#include "engine/core/random.hpp"

namespace engine {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 generator(0x5eed);
    return generator;
}

void Random::seed(std::uint64_t value) {
    engine().seed(value);
}

float Random::value() {
    // 24 random bits give every float in [0, 1) that is a multiple of 2^-24.
    return static_cast<float>(engine()() >> 40) * (1.0f / 16777216.0f);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling removes the bias of a plain modulo.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = engine()();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::range(float min, float max) {
    float t = static_cast<float>(engine()() >> 40) * (1.0f / 16777215.0f);
    return min + (max - min) * t;
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace engine
