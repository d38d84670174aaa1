// The game's window over SDL2 with its GL 3.3 core context: resizable, high-DPI aware (the drawable size in
// pixels is the engine's screen size), vsync, fullscreen toggle; or the same on SDL's offscreen driver.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Driving School";
    int width = 1280, height = 720;  // in window units; on a high-DPI screen the pixels are more
    // SDL's offscreen video driver: a real GL context and no display. Vsync is never used there.
    bool offscreen = false;
    bool vsync = true;
    bool resizable = true;
};

enum class WindowStatus {
    Open,
    NoDisplay,  // nothing to show a window on: run offscreen or under a virtual display
    NoGl,       // the video system works but gives no GL 3.3 core context
};

class Window;

struct WindowResult {
    std::unique_ptr<Window> window;  // set when status is Open
    WindowStatus status = WindowStatus::NoDisplay;
    std::string message;  // why it did not open, one line
};

class Window {
public:
    // Opens the window with its context current, and sets the engine's screen size to its drawable size.
    static WindowResult open(const WindowOptions& options);
    // True when a windowed run can hope for a display: DISPLAY or WAYLAND_DISPLAY is set.
    static bool displayAvailable();

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void swap();
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Re-reads the sizes after the window changed (resize, fullscreen, moving to another screen).
    void refreshSize();

    bool offscreen() const { return offscreen_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    // Pixels per window unit, for turning pointer positions into drawable pixels.
    float pixelScaleX() const;
    float pixelScaleY() const;
    SDL_Window* handle() const { return window_; }

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool offscreen_ = false;
    bool fullscreen_ = false;
    int width_ = 0, height_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
};

}  // namespace engine
