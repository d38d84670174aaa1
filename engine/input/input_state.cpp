// Turning queued events into this frame's went-down / held / went-up state.
#include "engine/input/input_state.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"

namespace engine {

// Collects input events in a queue and applies them in one go at the start of a frame, so that
// readers see one steady state until the next beginFrame. The push functions only append;
// beginFrame clears the per-frame results, replays the queue in order and empties it. Held keys,
// buttons, axes, fingers and the composition carry over between frames. The static Input functions
// read whichever InputState the current context provides, and return released, zero or empty
// values when there is none.
InputState::InputState(EngineContext& context) : context_(context) {
    context.provide<InputState>(this);
}
InputState::~InputState() {
    context_.withdraw(this);
}
InputState* InputState::current() {
    return findInCurrentContext<InputState>();
}

void InputState::pushKey(KeyCode key, bool down) {
    queue_.push_back({Event::Key, static_cast<int>(key), down, {}});
}
void InputState::pushMouseButton(int button, bool down) {
    queue_.push_back({Event::Button, button, down, {}});
}
void InputState::pushMouseMove(Vector2 position) {
    queue_.push_back({Event::Move, 0, false, position});
}
// The step count travels in value.x, where beginFrame reads it back; y is unused.
void InputState::pushScroll(float steps) {
    queue_.push_back({Event::Scroll, 0, false, {steps, 0}});
}
void InputState::pushGamepadAxis(GamepadAxis axis, float value) {
    // Count is no real axis and would index past the axes in beginFrame. A NaN would pass through
    // the clamp there, so a non-finite reading is dropped and the axis keeps its last value.
    if (axis == GamepadAxis::Count || !std::isfinite(value)) return;
    queue_.push_back({Event::PadAxis, static_cast<int>(axis), false, {value, 0}});
}
void InputState::pushGamepadButton(GamepadButton button, bool down) {
    if (button == GamepadButton::Count) return;
    queue_.push_back({Event::PadButton, static_cast<int>(button), down, {}});
}
void InputState::pushTouch(long long fingerId, Vector2 position, TouchPhase phase) {
    Event e{Event::Finger, 0, false, position};
    e.finger = fingerId;
    e.phase = phase;
    queue_.push_back(e);
}
void InputState::pushText(std::string_view utf8) {
    if (utf8.empty()) return;
    Event e{Event::Text};
    e.text = utf8;
    queue_.push_back(std::move(e));
}
// Unlike pushText, an empty string is queued too: it is how a finished or cancelled composition
// gets cleared.
void InputState::pushComposition(std::string_view utf8) {
    Event e{Event::Composition};
    e.text = utf8;
    queue_.push_back(std::move(e));
}
// Holds until the next beginFrame resets it, so a field has to ask again each frame; the last
// request in a frame wins.
void InputState::requestTextInput(Rect area) {
    textInputRequest_ = area;
}

void InputState::beginFrame() {
    // The observer runs first, while the queue still holds the frame's events unapplied.
    if (observer_) observer_(queue_);
    down_.reset();
    up_.reset();
    buttonDown_ = {};
    buttonUp_ = {};
    scroll_ = 0;
    text_.clear();
    textInputRequest_.reset();
    // Saved before the events run, so delta_ is the net movement of the frame: moves from x 100 to
    // 110 and then 130 give 30.
    lastPosition_ = position_;
    // Fingers that lifted last frame are gone; the others stand still unless an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
    for (const Event& e : queue_) {
        switch (e.kind) {
            case Event::Key: {
                std::size_t k = index(static_cast<KeyCode>(e.code));
                // Only a change against held_ counts, so a repeated down for a held key is no new
                // press. A press and release queued in the same frame set both down_ and up_ and
                // leave the key not held.
                if (e.down && !held_[k]) down_[k] = true;
                if (!e.down && held_[k]) up_[k] = true;
                held_[k] = e.down;
                break;
            }
            case Event::Button:
                // pushMouseButton takes any number, and applyButton indexes without a check, so
                // unknown buttons are dropped here.
                if (!valid(e.code)) break;
                // A release alone (a window losing focus lets go) does not tell that a mouse is in use.
                if (e.down) mouseFromTouch_ = false;
                applyButton(static_cast<std::size_t>(e.code), e.down);
                break;
            case Event::Move:
                position_ = e.value;
                mouseFromTouch_ = false;
                break;
            case Event::Scroll:
                scroll_ += e.value.x;
                break;
            case Event::Finger:
                applyTouch(e);
                break;
            case Event::PadAxis: {
                // Relies on the enum order: LeftTrigger and the axes after it run from 0 to 1,
                // those before it from -1 to 1.
                bool trigger = e.code >= static_cast<int>(GamepadAxis::LeftTrigger);
                axes_[static_cast<std::size_t>(e.code)] = std::clamp(e.value.x, trigger ? 0.0f : -1.0f, 1.0f);
                break;
            }
            case Event::PadButton:
                padButtons_[static_cast<std::size_t>(e.code)] = e.down;
                break;
            case Event::Text:
                // Typed text adds up over the frame's events, while a composition event replaces
                // the previous one and stays until the next.
                text_ += e.text;
                break;
            case Event::Composition:
                composition_ = e.text;
                break;
        }
    }
    queue_.clear();
    delta_ = position_ - lastPosition_;
}

// Shared by real mouse buttons and the primary finger, so both follow the same went-down and
// went-up rules.
void InputState::applyButton(std::size_t b, bool down) {
    if (down && !buttonHeld_[b]) buttonDown_[b] = true;
    if (!down && buttonHeld_[b]) buttonUp_[b] = true;
    buttonHeld_[b] = down;
}

// Updates the finger's entry and lets one primary finger act as the mouse: it moves the pointer
// and holds button 0. An unknown finger is added as Began whatever its phase, except that a lift
// is ignored. Later fingers only appear in touches_.
void InputState::applyTouch(const Event& e) {
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.fingerId == e.finger; });
    if (it == touches_.end()) {
        if (e.phase == TouchPhase::Ended) return;
        touches_.push_back({e.finger, e.value, TouchPhase::Began});
        // Another finger already drives the pointer, so this one must not move it or press the
        // button.
        if (primaryFinger_) return;
        primaryFinger_ = e.finger;
        mouseFromTouch_ = true;
        position_ = e.value;
        applyButton(0, true);
        return;
    }
    it->position = e.value;
    // A finger that went down this frame keeps reporting Began until the frame is over.
    if (e.phase == TouchPhase::Ended || it->phase != TouchPhase::Began) it->phase = e.phase;
    // Also true when there is no primary finger, so fingers left on the screen after the primary
    // lifted do not take over the pointer.
    if (primaryFinger_ != e.finger) return;
    position_ = e.value;
    if (e.phase != TouchPhase::Ended) return;
    applyButton(0, false);
    // Frees the role for the next finger that goes down.
    primaryFinger_.reset();
}

namespace {

// The mouse button a Mouse0..Mouse2 key stands for, or -1 for a keyboard key.
int mouseButtonOf(KeyCode key) {
    switch (key) {
        case KeyCode::Mouse0:
            return 0;
        case KeyCode::Mouse1:
            return 1;
        case KeyCode::Mouse2:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// Mouse keys are answered from the button state, because button events and touches never set
// held_; Mouse0 therefore also reports the primary finger.
bool Input::getKey(KeyCode key) {
    if (int button = mouseButtonOf(key); button >= 0) return getMouseButton(button);
    InputState* state = InputState::current();
    return state && state->key(key);
}
bool Input::getKeyDown(KeyCode key) {
    if (int button = mouseButtonOf(key); button >= 0) return getMouseButtonDown(button);
    InputState* state = InputState::current();
    return state && state->keyDown(key);
}
bool Input::getKeyUp(KeyCode key) {
    if (int button = mouseButtonOf(key); button >= 0) return getMouseButtonUp(button);
    InputState* state = InputState::current();
    return state && state->keyUp(key);
}
bool Input::getMouseButton(int button) {
    InputState* state = InputState::current();
    return state && state->button(button);
}
bool Input::getMouseButtonDown(int button) {
    InputState* state = InputState::current();
    return state && state->buttonDown(button);
}
bool Input::getMouseButtonUp(int button) {
    InputState* state = InputState::current();
    return state && state->buttonUp(button);
}
Vector2 Input::mousePosition() {
    InputState* state = InputState::current();
    return state ? state->mousePosition() : Vector2{};
}
int Input::touchCount() {
    InputState* state = InputState::current();
    return state ? static_cast<int>(state->touches().size()) : 0;
}
Touch Input::getTouch(int index) {
    InputState* state = InputState::current();
    // touchCount is also 0 without a state, and the check keeps the cast below from turning a
    // negative index into a huge one.
    if (!state || index < 0 || index >= touchCount()) return {};
    return state->touches()[static_cast<std::size_t>(index)];
}
// beginFrame clears the text, so copy it to keep it beyond the frame.
std::string_view Input::typedText() {
    InputState* state = InputState::current();
    return state ? std::string_view(state->text()) : std::string_view();
}
std::string_view Input::compositionText() {
    InputState* state = InputState::current();
    return state ? std::string_view(state->composition()) : std::string_view();
}
void Input::requestTextInput(Rect area) {
    if (InputState* state = InputState::current()) state->requestTextInput(area);
}
float Input::getGamepadAxis(GamepadAxis axis) {
    InputState* state = InputState::current();
    // Count is refused before it can reach the state as an index.
    return state && axis != GamepadAxis::Count ? state->gamepadAxis(axis) : 0.0f;
}
bool Input::getGamepadButton(GamepadButton button) {
    InputState* state = InputState::current();
    return state && button != GamepadButton::Count && state->gamepadButton(button);
}
float Input::mouseScrollDelta() {
    InputState* state = InputState::current();
    return state ? state->scroll() : 0.0f;
}

// Mouse axes scale the frame's pointer movement: at 0.1 per pixel, 30 pixels to the right read as
// 3. No frame time is involved.
float Input::getAxis(std::string_view name) {
    InputState* state = InputState::current();
    if (name == "Mouse X") return state ? state->mouseDelta().x * InputState::kMouseSensitivity : 0.0f;
    if (name == "Mouse Y") return state ? state->mouseDelta().y * InputState::kMouseSensitivity : 0.0f;
    if (name == "Mouse ScrollWheel") return state ? state->scroll() * InputState::kScrollScale : 0.0f;
    static std::string warned;
    // Only the latest unknown name is remembered, so asking for it every frame logs once, but a
    // different unknown name in between makes it log again.
    if (warned != name) {
        warned = std::string(name);
        log::warning("no input axis named \"" + warned + "\"; it reads 0");
    }
    return 0.0f;
}

}  // namespace engine
