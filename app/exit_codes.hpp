// The drivingschool program's exit codes, shared by the command line, the game set-up and the script runner.
#pragma once

namespace app {

constexpr int kExitDone = 0;
constexpr int kExitBadCommandLine = 2;
constexpr int kExitExpectationFailed = 3;
constexpr int kExitSceneFailed = 4;
// No display to open a window on (or no OpenGL 3.3 context): run --offscreen, under xvfb-run, or --headless.
constexpr int kExitNoDisplay = 5;

}  // namespace app
