// The input script's `press Type.method [ARG]`: finds the active button bound to that handler and clicks
// it with the pointer, through the UI event system, as a player would.
#pragma once

#include <string>

#include "app/frame_loop.hpp"
#include "app/input_script.hpp"
#include "engine/input/scripted/scripted_input.hpp"

namespace app {

// "" when the button was clicked; otherwise what stood in the way.
std::string pressControl(const PressCommand& command, FrameLoop& loop, engine::ScriptedInput& input);

}  // namespace app
