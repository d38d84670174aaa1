// The SDL input backend: each frame it drains SDL's event queue into the input state (keys, mouse buttons,
// pointer in pixels with the origin bottom-left, wheel steps, the first touch as the primary button, the
// first game controller's sticks, triggers and buttons) and
// handles the window's own events (close, resize, F11 for fullscreen).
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

    InputState& input_;
    Window* window_;
    std::optional<SDL_FingerID> primaryFinger_;
    SDL_GameController* controller_ = nullptr;  // the one that drives; the first plugged in
    bool controllersReady_ = false;
};

}  // namespace engine
