// Coordinate conversion for scripted pointer moves.
#include "engine/input/scripted/scripted_input.hpp"

#include "engine/core/screen.hpp"

namespace engine {

void ScriptedInput::mouseMoveTopLeft(float x, float y) {
    state_.pushMouseMove({x, static_cast<float>(Screen::height()) - y});
}

}  // namespace engine
