// Limit checks before each frame.
#include "app/frame_loop.hpp"

namespace app {

FrameLoop::FrameLoop(engine::Runtime& runtime, RunLimits limits)
    : runtime_(runtime), limits_(limits), startTime_(runtime.clock().unscaledTime) {}

bool FrameLoop::step() {
    if (stopped()) return false;
    const engine::Clock& clock = runtime_.clock();
    double stepLength = clock.fixedStep > 0 ? clock.fixedStep : 1.0 / 60.0;
    if (limits_.frames && framesRun_ >= *limits_.frames) {
        stopReason_ = "the frame limit of " + std::to_string(*limits_.frames) + " was reached";
    } else if (limits_.seconds &&
               // Half a step of tolerance, as Runtime::advance has, so rounding never adds or drops a frame.
               clock.unscaledTime - startTime_ >= *limits_.seconds - stepLength * 0.5) {
        stopReason_ = "the time limit was reached";
    } else if (runtime_.quitRequested()) {
        stopReason_ = "the game quit";
    }
    if (stopped()) return false;
    runtime_.step();
    ++framesRun_;
    return true;
}

}  // namespace app
