// Coordinate conversion for scripted pointer moves and touches.
#include "engine/input/scripted/scripted_input.hpp"

#include "engine/core/screen.hpp"

namespace engine {

void ScriptedInput::mouseMoveTopLeft(float x, float y) {
    state_.pushMouseMove({x, static_cast<float>(Screen::height()) - y});
}

void ScriptedInput::touch(long long finger, float x, float y, TouchPhase phase) {
    state_.pushTouch(finger, {x, static_cast<float>(Screen::height()) - y}, phase);
}

}  // namespace engine
