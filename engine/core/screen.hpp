// The size of the screen (the window, or the offscreen image) in pixels.
#pragma once

namespace engine {

class Screen {
public:
    static int width() { return size().width; }
    static int height() { return size().height; }
    static void setSize(int width, int height) { size() = {width, height}; }

private:
    struct Size {
        int width = 1280, height = 720;
    };
    static Size& size() {
        static Size s;
        return s;
    }
};

}  // namespace engine
