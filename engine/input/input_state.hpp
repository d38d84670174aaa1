// The input of one frame, built from the events a backend (the window's event pump, or an input script)
// queued since the previous frame. Queued events take effect when the next frame samples input.
#pragma once

#include <array>
#include <bitset>
#include <cassert>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_context.hpp"
#include "engine/core/frame_system.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/geometry.hpp"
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
    // A finger went down, moved or lifted (pixels, origin bottom-left). The first finger down also holds the
    // primary button and moves the pointer, so code written for the mouse works by touch; later fingers
    // are only touches until it lifts.
    void pushTouch(long long fingerId, Vector2 position, TouchPhase phase);
    // Text the keyboard layout or input method produced (UTF-8), in typing order.
    void pushText(std::string_view utf8);
    // The text an input method is composing and has not committed yet; it replaces the previous one, and an
    // empty text ends the composition.
    void pushComposition(std::string_view utf8);
    void pushGamepadAxis(GamepadAxis axis, float value);
    void pushGamepadButton(GamepadButton button, bool down);

    // One queued event as a backend pushed it. `code` is the key, mouse button, gamepad axis or button.
    struct Event {
        enum Kind { Key, Button, Move, Scroll, Finger, PadAxis, PadButton, Text, Composition } kind;
        int code = 0;
        bool down = false;
        Vector2 value;  // Move: the position; Scroll, PadAxis: x is the amount; Finger: the position
        long long finger = 0;
        TouchPhase phase = TouchPhase::Began;
        std::string text;  // Text, Composition (UTF-8)
    };
    using SampleObserver = std::function<void(const std::vector<Event>&)>;
    // Called as each frame samples its input, with the events it takes in, in the order they were pushed,
    // whichever backend pushed them (a recorder writes them down). One at a time; an empty one removes it.
    void setSampleObserver(SampleObserver observer) { observer_ = std::move(observer); }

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
    // True from the frame a finger took the primary button over until the mouse itself moves or clicks:
    // the pointer position and button 0 then stand for that finger, not for a mouse.
    bool mouseFromTouch() const { return mouseFromTouch_; }
    // The text typed since the previous frame (UTF-8); empty when none.
    const std::string& text() const { return text_; }
    // The input method's uncommitted text as it stands this frame; empty when it composes nothing.
    const std::string& composition() const { return composition_; }
    float gamepadAxis(GamepadAxis a) const { return axes_[static_cast<std::size_t>(a)]; }
    bool gamepadButton(GamepadButton b) const { return padButtons_[static_cast<std::size_t>(b)]; }

    // What wants typed text (a focused input field) asks in every frame it wants it, with the screen area
    // it types into (pixels, origin bottom-left). The platform backend keeps its text input on (an
    // on-screen keyboard, the input method) while it is asked and turns it off once a frame goes by
    // without asking.
    void requestTextInput(Rect area);
    // The area asked for since this frame's input was sampled, if anything asked; a backend that runs
    // before the input state in the frame reads the previous frame's answer here.
    std::optional<Rect> textInputRequest() const { return textInputRequest_; }

private:
    void applyTouch(const Event& e);
    void applyButton(std::size_t b, bool down);
    static std::size_t index(KeyCode k) {
        assert(static_cast<std::size_t>(k) < kKeyCount && "every key code has its place in the key table");
        return static_cast<std::size_t>(k) % kKeyCount;
    }
    static bool valid(int b) { return b >= 0 && b < kButtonCount; }

    std::vector<Event> queue_;
    SampleObserver observer_;
    std::bitset<kKeyCount> held_, down_, up_;
    std::array<bool, kButtonCount> buttonHeld_{}, buttonDown_{}, buttonUp_{};
    std::vector<Touch> touches_;
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes_{};
    std::array<bool, static_cast<std::size_t>(GamepadButton::Count)> padButtons_{};
    Vector2 position_, lastPosition_, delta_;
    float scroll_ = 0;
    std::optional<long long> primaryFinger_;
    bool mouseFromTouch_ = false;
    std::string text_, composition_;
    std::optional<Rect> textInputRequest_;
    EngineContext& context_;
};

}  // namespace engine
