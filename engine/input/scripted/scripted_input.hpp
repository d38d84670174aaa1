// The scripted input backend: input scripts and tests drive it in the screen coordinates people read off a
// screenshot (pixels, origin top-left); it queues the events for the next frame.
#pragma once

#include <string_view>

#include "engine/input/input_state.hpp"

namespace engine {

class ScriptedInput {
public:
    explicit ScriptedInput(InputState& state) : state_(state) {}

    void key(KeyCode key, bool down) { state_.pushKey(key, down); }
    void mouseButton(int button, bool down) { state_.pushMouseButton(button, down); }
    // Top-left origin, converted to the engine's bottom-left one with the current screen height.
    void mouseMoveTopLeft(float x, float y);
    void scroll(float steps) { state_.pushScroll(steps); }
    // Top-left origin, as for the mouse; the input state lets the first finger hold the primary button.
    void touch(long long finger, float x, float y, TouchPhase phase);
    // Text as a keyboard layout or input method commits it (UTF-8).
    void text(std::string_view utf8) { state_.pushText(utf8); }

private:
    InputState& state_;
};

}  // namespace engine
