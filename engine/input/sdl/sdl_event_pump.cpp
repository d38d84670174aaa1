// Event translation. Mouse events SDL makes up from touches are dropped: the touch itself is the input.
#include "engine/input/sdl/sdl_event_pump.hpp"

#include <iterator>
#include <utility>

#include <SDL2/SDL.h>

#include "engine/core/runtime.hpp"
#include "engine/core/screen.hpp"
#include "engine/input/sdl/detail/sdl_key_map.hpp"
#include "engine/platform/window.hpp"

namespace engine {
namespace {

// Turns SDL's events into queued pushes on the input state. Each pump first settles whether SDL's
// text input should be on, using the request left from the previous frame, then drains the event
// queue through handle, which passes controller events on to controllerEvent. Positions are
// converted to bottom-left pixels before they are pushed. Buttons are renumbered here, since SDL
// counts the middle button before the right one; a button without an engine number gives -1, which
// handle drops.
int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

void SdlEventPump::pump() {
    // Runs before polling, so the empty composition it may queue comes ahead of any text events
    // drained in this pump and cannot wipe them out.
    syncTextInput();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

void SdlEventPump::syncTextInput() {
    std::optional<Rect> wanted = input_.textInputRequest();
    if (!wanted) {
        // SDL starts with text input on; off, an input method cannot swallow the keys of shortcuts.
        if (SDL_IsTextInputActive()) {
            SDL_StopTextInput();
            // Stopping may leave a half-composed text behind; the empty one ends it in the input
            // state too.
            input_.pushComposition("");
        }
        // Forgotten so that the next request hands SDL its rect again, even when the same field
        // asks.
        textArea_.reset();
        return;
    }
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
    // Checked after the start above, so text input that something else switched off comes back on
    // even when the area has not changed.
    if (textArea_ == wanted) return;
    textArea_ = wanted;
    // The input method places its candidates (a phone its keyboard) next to this rect, in window units.
    const float scaleX = window_ ? window_->pixelScaleX() : 1.0f;
    const float scaleY = window_ ? window_->pixelScaleY() : 1.0f;
    // SDL measures from the top, so the rect's upper edge, yMax, becomes its y. With a height of
    // 1080, a scale of 2 and yMax at 140, y is (1080 - 140) / 2 = 470.
    const float height = static_cast<float>(window_ ? window_->drawableHeight() : Screen::height());
    SDL_Rect r{static_cast<int>(wanted->x / scaleX), static_cast<int>((height - wanted->yMax()) / scaleY),
               static_cast<int>(wanted->width / scaleX), static_cast<int>(wanted->height / scaleY)};
    SDL_SetTextInputRect(&r);
}

// Scales first, then flips: in a drawable 1080 pixels high at scale 2, a window y of 100 becomes
// 1080 - 200 = 880.
Vector2 SdlEventPump::toPixels(float x, float y) const {
    if (!window_) return {x, static_cast<float>(Screen::height()) - y};
    return {x * window_->pixelScaleX(),
            static_cast<float>(window_->drawableHeight()) - y * window_->pixelScaleY()};
}

// Neither the input state nor the window is owned; both must outlive the pump's use of them.
SdlEventPump::SdlEventPump(InputState& input, Window* window) : input_(input), window_(window) {
    // Controllers are optional: without the subsystem the game simply has none.
    controllersReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlEventPump::~SdlEventPump() {
    // The controller is closed while its subsystem is still up, and the subsystem is quit only if
    // the constructor managed to start it.
    if (controller_) SDL_GameControllerClose(controller_);
    if (controllersReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlEventPump::controllerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device `which` is a device index, the number SDL_GameControllerOpen
            // takes. If opening fails the pointer stays null, and the next device added gets its
            // chance.
            if (!controller_) controller_ = SDL_GameControllerOpen(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // For a removed device `which` is an instance id instead, so it is compared with the
            // open controller's own id; unplugging another device changes nothing.
            if (controller_ &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
                SDL_GameControllerClose(controller_);
                controller_ = nullptr;
                // An unplugged controller can no longer report its sticks centred or its buttons
                // let go, so neutral values are queued for all of them.
                for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
                    input_.pushGamepadAxis(static_cast<GamepadAxis>(a), 0);
                for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
                    input_.pushGamepadButton(static_cast<GamepadButton>(b), false);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // Indexed by SDL's axis number, so the order must follow SDL's own axis enum.
            static const GamepadAxis axes[] = {GamepadAxis::LeftX,       GamepadAxis::LeftY,
                                               GamepadAxis::RightX,      GamepadAxis::RightY,
                                               GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger};
            if (event.caxis.axis >= std::size(axes)) break;
            GamepadAxis axis = axes[event.caxis.axis];
            // Full deflection, 32767, gives 1.0 and 16384 about 0.5. Triggers start from 0 at
            // rest.
            float value = static_cast<float>(event.caxis.value) / 32767.0f;
            // SDL's sticks grow downwards; the engine's y is up.
            if (axis == GamepadAxis::LeftY || axis == GamepadAxis::RightY) value = -value;
            input_.pushGamepadAxis(axis, value);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            static const std::pair<int, GamepadButton> buttons[] = {
                {SDL_CONTROLLER_BUTTON_A, GamepadButton::South},
                {SDL_CONTROLLER_BUTTON_B, GamepadButton::East},
                {SDL_CONTROLLER_BUTTON_X, GamepadButton::West},
                {SDL_CONTROLLER_BUTTON_Y, GamepadButton::North},
                {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
                {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
                {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
                {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
            };
            // Buttons without a row, such as the stick clicks, push nothing.
            for (const auto& [sdl, button] : buttons)
                if (sdl == event.cbutton.button)
                    input_.pushGamepadButton(button, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        }
        default:
            break;
    }
}

// Touches come as fractions of the window, so no pixel scale is needed: (0.25, 0.25) in 1000 by
// 800 pixels becomes (250, 600).
Vector2 SdlEventPump::touchToPixels(float x, float y) const {
    const float width = static_cast<float>(window_ ? window_->drawableWidth() : Screen::width());
    const float height = static_cast<float>(window_ ? window_->drawableHeight() : Screen::height());
    return {x * width, height - y * height};
}

// Works from the state as last sampled and only queues releases, so the game sees them as ordinary
// key, finger and button ups.
void SdlEventPump::releaseEverything() {
    // Relies on the enum running from A to F12 without a break. The Mouse codes after F12 are left
    // to the button loop below.
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::F12); ++k)
        if (input_.key(static_cast<KeyCode>(k))) input_.pushKey(static_cast<KeyCode>(k), false);
    // A finger that lifted stays listed for that frame as Ended, and is skipped so it does not end
    // twice.
    for (const Touch& t : input_.touches())
        if (t.phase != TouchPhase::Ended) input_.pushTouch(t.fingerId, t.position, TouchPhase::Ended);
    for (int b = 0; b < InputState::kButtonCount; ++b)
        if (input_.button(b)) input_.pushMouseButton(b, false);
}

void SdlEventPump::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            // Events can be handled with no runtime present, and a quit then has nothing to stop.
            if (Runtime* runtime = Runtime::currentOrNull()) runtime->requestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    if (Runtime* runtime = Runtime::currentOrNull()) runtime->requestQuit();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    // A move to another display can change the pixel scale as well, so it counts
                    // as a resize.
                    if (window_) window_->refreshSize();
                    break;
                // Keys let go while another window had focus never send their key-up here.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    releaseEverything();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is not a new press; a held key is pushed once down and once
            // up.
            if (event.key.repeat) break;
            const bool down = event.type == SDL_KEYDOWN;
            // F11 still goes on to the input state as a key after switching fullscreen.
            if (down && event.key.keysym.scancode == SDL_SCANCODE_F11 && window_) window_->toggleFullscreen();
            if (auto key = keyFromScancode(event.key.keysym.scancode)) input_.pushKey(*key, down);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input_.pushMouseMove(
                toPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = buttonIndex(event.button.button);
            if (button < 0) break;
            // The move is queued ahead of the button, so the click falls where it was made even if
            // no motion event came first.
            input_.pushMouseMove(
                toPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            input_.pushMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            float steps = event.wheel.preciseY;
            // A flipped wheel reports the opposite sign, so -1.5 becomes 1.5 and scrolling keeps
            // one direction.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            // A purely sideways scroll has no vertical steps and is not queued.
            if (steps != 0) input_.pushScroll(steps);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = event.type == SDL_FINGERDOWN     ? TouchPhase::Began
                                     : event.type == SDL_FINGERMOTION ? TouchPhase::Moved
                                                                      : TouchPhase::Ended;
            input_.pushTouch(event.tfinger.fingerId, touchToPixels(event.tfinger.x, event.tfinger.y), phase);
            break;
        }
        case SDL_TEXTINPUT:
            input_.pushText(event.text.text);
            break;
        case SDL_TEXTEDITING:
            input_.pushComposition(event.edit.text);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controllerEvent(event);
            break;
        default:
            break;
    }
}

}  // namespace engine
