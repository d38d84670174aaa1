// Bounds the frames the driver may queue: a fence ends each frame, and the frame before last is waited
// for before the next one starts, so a long run without a vsync cannot pile up command buffers.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstddef>

namespace engine {

class GlFrameFences {
public:
    static constexpr std::size_t kFramesInFlight = 2;

    GlFrameFences() = default;
    ~GlFrameFences();
    GlFrameFences(const GlFrameFences&) = delete;
    GlFrameFences& operator=(const GlFrameFences&) = delete;

    // Called once a frame's commands are all issued: waits until the frame `kFramesInFlight` back has
    // finished on the GPU, then fences this one in its place.
    void endFrame();

private:
    std::array<GLsync, kFramesInFlight> fences_{};
    std::size_t next_ = 0;
    bool reportedFailure_ = false;
};

}  // namespace engine
