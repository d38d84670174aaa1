// Input as game code reads it: keys and mouse buttons that went down, are held or went up this frame, the
// pointer position in pixels (origin bottom-left), touches, typed text, and the axes "Mouse X", "Mouse Y",
// "Mouse ScrollWheel".
#pragma once

#include <string_view>

#include "engine/input/input_state.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/vector.hpp"

namespace engine {

class Input {
public:
    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    // Buttons 0 (primary), 1 (secondary) and 2 (middle).
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vector2 mousePosition();
    // Wheel steps this frame (positive away from the user).
    static float mouseScrollDelta();
    // Fingers on the screen this frame (see InputState::touches); an index out of range reads as none.
    static int touchCount();
    static Touch getTouch(int index);
    // The text typed this frame (UTF-8), as the keyboard layout or input method made it, and the input
    // method's uncommitted composition; what text fields type from, while keys stay keys.
    static std::string_view typedText();
    static std::string_view compositionText();
    // Asks for typed text in this frame, for a field at `area` (pixels, origin bottom-left): see
    // InputState::requestTextInput.
    static void requestTextInput(Rect area);
    // The first game controller; 0 / released when none is plugged in.
    static float getGamepadAxis(GamepadAxis axis);
    static bool getGamepadButton(GamepadButton button);
    // "Mouse X" / "Mouse Y": pointer movement this frame times the sensitivity (0.1 per pixel);
    // "Mouse ScrollWheel": wheel steps this frame times 0.1. Unknown names read 0 after one log line.
    static float getAxis(std::string_view name);
};

}  // namespace engine
