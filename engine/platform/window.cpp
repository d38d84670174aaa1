// Opening the SDL window and its GL context, and keeping the engine's screen size in step with it.
#include "engine/platform/window.hpp"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"

namespace engine {
namespace {

#if !defined(__EMSCRIPTEN__)
// A variable that is set but empty counts as unset, so DISPLAY="" gives the same false as no
// DISPLAY at all.
bool setIn(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
#endif

// Leaves the result's window pointer null, so a caller gets a reason and a status but nothing to
// close.
WindowResult failed(WindowStatus status, std::string message) {
    WindowResult result;
    result.status = status;
    result.message = std::move(message);
    return result;
}

}  // namespace

bool Window::displayAvailable() {
#if defined(__EMSCRIPTEN__)
    // In a browser the page's canvas is the display.
    return true;
#else
    // Looks only at the environment and contacts no display server; a stale DISPLAY passes here
    // and fails later, when SDL starts its video system.
    return setIn("DISPLAY") || setIn("WAYLAND_DISPLAY");
#endif
}

WindowResult Window::open(const WindowOptions& options) {
    // Checked before any SDL state is touched, so this return has nothing to undo. A width of 0
    // with height 720 reports "not 0x720".
    if (options.width <= 0 || options.height <= 0)
        return failed(WindowStatus::NoDisplay, "a window must be at least 1x1, not " +
                                                   std::to_string(options.width) + "x" +
                                                   std::to_string(options.height));
    if (options.offscreen) {
        // Above the environment, so an SDL_VIDEODRIVER meant for windowed runs cannot undo --offscreen.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else if (!displayAvailable()) {
        return failed(WindowStatus::NoDisplay,
                      "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    }
    // SDL picks its video driver in this call, so the offscreen hint has to be set by now.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Copied before the cleanup, because SDL keeps one error text and later SDL calls may
        // overwrite it.
        std::string why = SDL_GetError();
        if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        // An offscreen run needs no display, so its failure is reported as NoGl; a windowed one
        // blames the display.
        return failed(options.offscreen ? WindowStatus::NoGl : WindowStatus::NoDisplay,
                      "the video system does not start: " + why);
    }

    // GL attributes are global to SDL and are read when the window and context are created.
    // Clearing them first drops leftovers from an earlier window, and all of them must be set
    // before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
#if defined(__EMSCRIPTEN__)
    // WebGL 2, which is GL ES 3.0: the renderer keeps to that subset of 3.3 core.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !options.offscreen) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!sdlWindow) {
        std::string why = SDL_GetError();
        // No Window exists yet whose destructor would clean up, so each failure path undoes by
        // hand what has succeeded so far, newest first.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return failed(options.offscreen ? WindowStatus::NoGl : WindowStatus::NoDisplay,
                      "cannot open a window: " + why);
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        std::string why = SDL_GetError();
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (options.offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        return failed(WindowStatus::NoGl, "no OpenGL 3.3 core context: " + why);
    }

    // The constructor is private, which rules out std::make_unique. From here on the destructor
    // owns the SDL window, the context, the video subsystem and the hint.
    std::unique_ptr<Window> window(new Window());
    window->window_ = sdlWindow;
    window->context_ = context;
    // Set before refreshSize, which reads it to decide whether the display's resolution counts.
    window->offscreen_ = options.offscreen;
    // Offscreen frames are only read back, so waiting for a display refresh would only slow them.
    const bool vsync = options.vsync && !options.offscreen;
    // Acts on the current context, which SDL_GL_CreateContext has just made current. A refusal is
    // not fatal, and is logged only when vsync was wanted.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync)
        log::info("vsync is not available here; frames are not paced to the display");
    window->refreshSize();

    WindowResult result;
    result.window = std::move(window);
    result.status = WindowStatus::Open;
    return result;
}

// The context goes before its window, and both before the video system. The hint is reset last, so
// a later windowed open is not forced onto the offscreen driver.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (offscreen_) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

void Window::swap() {
    SDL_GL_SwapWindow(window_);
}

void Window::toggleFullscreen() {
    if (offscreen_) return;
    // The desktop variant of fullscreen covers the screen at its current mode instead of switching
    // the display to another one.
    const Uint32 mode = fullscreen_ ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, mode) != 0) {
        log::warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Flipped only once SDL has accepted the change, so after a failure the flag still matches the
    // window.
    fullscreen_ = !fullscreen_;
    refreshSize();
}

void Window::refreshSize() {
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // Without a usable drawable size the window size stands in, which amounts to a pixel scale of
    // 1.
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
        drawableWidth_ = width_;
        drawableHeight_ = height_;
    }
    Screen::setSize(drawableWidth_, drawableHeight_);
    // The offscreen driver's made-up display says nothing about the picture, which is the offscreen image.
    SDL_DisplayMode mode;
    // Negative when SDL cannot tell the display; the resolution is then set to 0x0, as it is
    // offscreen.
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (!offscreen_ && display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
        Screen::setResolution(mode.w, mode.h);
    else
        Screen::setResolution(0, 0);
}

// A 1280-wide window with a 2560-wide drawable gives 2, so pointer x 100 lands on pixel 200. A
// zero width gives 1 instead of a division by zero.
float Window::pixelScaleX() const {
    return width_ > 0 ? static_cast<float>(drawableWidth_) / static_cast<float>(width_) : 1.0f;
}

float Window::pixelScaleY() const {
    return height_ > 0 ? static_cast<float>(drawableHeight_) / static_cast<float>(height_) : 1.0f;
}

}  // namespace engine
