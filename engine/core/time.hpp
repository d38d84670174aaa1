// Game time: scaled and unscaled frame time, the time scale, the frame count, a cap on one long frame and
// an optional fixed step (headless runs and tests advance by exactly that much every frame).
#pragma once

#include <cstdint>

namespace engine {

struct Clock {
    double time = 0;          // scaled seconds since the runtime started
    double unscaledTime = 0;  // real (or fixed-step) seconds since the runtime started
    float deltaTime = 0;      // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // one long frame (a hitch, a breakpoint) counts as at most this
    float fixedStep = 0;                   // > 0: every frame lasts exactly this long
    std::int64_t frameCount = 0;
};

// The running clock, for game code.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static float timeScale();
    // Negative or non-finite scales are refused with a log line.
    static void setTimeScale(float scale);
    static std::int64_t frameCount();
};

}  // namespace engine
