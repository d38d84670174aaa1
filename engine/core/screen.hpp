// The size of the screen (the window, or the offscreen image) in pixels, and the resolution of the display
// it is shown on.
#pragma once

namespace engine {

class Screen {
public:
    static int width() { return size().width; }
    static int height() { return size().height; }
    static void setSize(int width, int height) { size() = {width, height}; }

    // The display's current mode in pixels, whatever the window's size; the screen size where no display
    // told it (offscreen and headless runs).
    static int resolutionWidth() { return resolution().width > 0 ? resolution().width : width(); }
    static int resolutionHeight() { return resolution().height > 0 ? resolution().height : height(); }
    static void setResolution(int width, int height) { resolution() = {width, height}; }

private:
    struct Size {
        int width = 1280, height = 720;
    };
    static Size& size() {
        static Size s;
        return s;
    }
    static Size& resolution() {
        static Size r{0, 0};
        return r;
    }
};

}  // namespace engine
