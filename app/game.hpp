// The game set-up: scenes, types, the settings store, input and the frame loop, run as the command line
// asks. Everything a run needs is made here and torn down before it returns.
#pragma once

#include <string>
#include <vector>

#include "app/command_line.hpp"

namespace app {

// The build list: index 0 is the menu the game starts in.
const std::vector<std::string>& buildList();

// Runs the game; returns the process exit code (see exit_codes.hpp).
int runGame(const Options& options);

}  // namespace app
