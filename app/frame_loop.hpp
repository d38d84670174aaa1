// The run's frame loop: steps the runtime until a --frames or --seconds limit is reached or the game asks to
// quit. The game set-up and the script runner both step through it, so limits hold inside a script too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/runtime.hpp"

namespace app {

struct RunLimits {
    std::optional<std::int64_t> frames;
    // Unscaled seconds since the loop was made.
    std::optional<double> seconds;
};

class FrameLoop {
public:
    FrameLoop(engine::Runtime& runtime, RunLimits limits);

    engine::Runtime& runtime() { return runtime_; }
    // Runs one frame, unless a limit is reached or the game asked to quit: then it runs none, returns false
    // and every later call does the same.
    bool step();
    bool stopped() const { return !stopReason_.empty(); }
    // Why step refused ("the frame limit of 10 was reached"); empty while it has not.
    const std::string& stopReason() const { return stopReason_; }
    std::int64_t framesRun() const { return framesRun_; }

private:
    engine::Runtime& runtime_;
    RunLimits limits_;
    double startTime_;
    std::int64_t framesRun_ = 0;
    std::string stopReason_;
};

}  // namespace app
