// The input of one frame, built from the events a backend (the window's event pump, or an input script)
// queued since the previous frame. Queued events take effect when the next frame samples input.
#pragma once

#include <array>
#include <bitset>
#include <vector>

#include "engine/core/engine_context.hpp"
#include "engine/core/frame_system.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/vector.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    long long fingerId = 0;
    Vector2 position;  // pixels, origin bottom-left
    TouchPhase phase = TouchPhase::Began;
};

// A game controller's sticks (-1..1, +y up) and triggers (0..1); the first controller plugged in counts.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
// Face buttons by position (South is the bottom one), shoulders, start and back.
enum class GamepadButton { South, East, West, North, LeftShoulder, RightShoulder, Start, Back, Count };

class InputState : public FrameSystem {
public:
    static constexpr int kKeyCount = 128;
    static constexpr int kButtonCount = 3;
    static constexpr float kMouseSensitivity = 0.1f;
    static constexpr float kScrollScale = 0.1f;

    // Registers itself as the context's input; made by `context.emplace<InputState>()` it also samples in
    // the runtime's frame.
    explicit InputState(EngineContext& context);
    ~InputState() override;
    // The state Input reads: the current runtime's; nullptr when none (every query reads as nothing pressed).
    static InputState* current();

    void pushKey(KeyCode key, bool down);
    void pushMouseButton(int button, bool down);
    // Pixels, origin bottom-left.
    void pushMouseMove(Vector2 position);
    void pushScroll(float steps);
    // A finger went down, moved or lifted (pixels, origin bottom-left). Backends also report the first
    // finger as the primary button, so code written for the mouse works by touch.
    void pushTouch(long long fingerId, Vector2 position, TouchPhase phase);
    void pushGamepadAxis(GamepadAxis axis, float value);
    void pushGamepadButton(GamepadButton button, bool down);

    void beginFrame() override;

    bool key(KeyCode k) const { return held_[index(k)]; }
    bool keyDown(KeyCode k) const { return down_[index(k)]; }
    bool keyUp(KeyCode k) const { return up_[index(k)]; }
    bool button(int b) const { return valid(b) && buttonHeld_[static_cast<std::size_t>(b)]; }
    bool buttonDown(int b) const { return valid(b) && buttonDown_[static_cast<std::size_t>(b)]; }
    bool buttonUp(int b) const { return valid(b) && buttonUp_[static_cast<std::size_t>(b)]; }
    Vector2 mousePosition() const { return position_; }
    Vector2 mouseDelta() const { return delta_; }
    float scroll() const { return scroll_; }
    // The fingers on the screen this frame, and those that lifted during it (phase Ended), in the order
    // they went down.
    const std::vector<Touch>& touches() const { return touches_; }
    float gamepadAxis(GamepadAxis a) const { return axes_[static_cast<std::size_t>(a)]; }
    bool gamepadButton(GamepadButton b) const { return padButtons_[static_cast<std::size_t>(b)]; }

private:
    struct Event {
        enum Kind { Key, Button, Move, Scroll, Finger, PadAxis, PadButton } kind;
        int code = 0;
        bool down = false;
        Vector2 value;
        long long finger = 0;
        TouchPhase phase = TouchPhase::Began;
    };
    void applyTouch(const Event& e);
    static std::size_t index(KeyCode k) { return static_cast<std::size_t>(k) % kKeyCount; }
    static bool valid(int b) { return b >= 0 && b < kButtonCount; }

    std::vector<Event> queue_;
    std::bitset<kKeyCount> held_, down_, up_;
    std::array<bool, kButtonCount> buttonHeld_{}, buttonDown_{}, buttonUp_{};
    std::vector<Touch> touches_;
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes_{};
    std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> padButtons_{};
    Vector2 position_, lastPosition_, delta_;
    float scroll_ = 0;
    EngineContext& context_;
};

}  // namespace engine
