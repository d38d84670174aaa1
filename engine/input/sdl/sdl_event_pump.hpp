// The SDL input backend: each frame it drains SDL's event queue into the input state (keys, mouse buttons,
// pointer in pixels with the origin bottom-left, wheel steps, touches, typed and composed text, the first
// game controller's sticks, triggers and buttons) and handles the window's own events (close, resize, F11
// for fullscreen). SDL's text input is on only while something asks the input state for typed text.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <optional>

#include "engine/core/frame_system.hpp"
#include "engine/input/input_state.hpp"

namespace engine {

class Window;

class SdlEventPump : public FrameSystem {
public:
    // Add it to the runtime before `input`, so the frame samples the events pumped for it. Without a
    // window, pointer positions are taken as pixels of a screen Screen::height() tall.
    SdlEventPump(InputState& input, Window* window = nullptr);
    ~SdlEventPump() override;
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    void beginFrame() override { pump(); }
    void pump();
    // One event, as pump hands it on; tests feed made-up events here.
    void handle(const SDL_Event& event);

private:
    // Window units from the top-left corner to pixels from the bottom-left one.
    Vector2 toPixels(float x, float y) const;
    // Normalised touch coordinates (0..1 from the top-left) to pixels from the bottom-left.
    Vector2 touchToPixels(float x, float y) const;
    void releaseEverything();
    void controllerEvent(const SDL_Event& event);
    // Text input on while the last frame asked for it (the pump runs before the input state resets the
    // request), with the input method's rect kept at the asking field.
    void syncTextInput();

    InputState& input_;
    Window* window_;
    std::optional<Rect> textArea_;              // the rect last handed to SDL while text input is on
    SDL_GameController* controller_ = nullptr;  // the one that drives; the first plugged in
    bool controllersReady_ = false;
};

}  // namespace engine
