// Frame fences of the GL backend: at most two frames queued in the driver at any time.
#include "engine/render/gl/detail/gl_frame_fences.hpp"

#include "engine/core/log.hpp"

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)
// A browser queues frames itself and allows no blocking wait (a sync object changes only between the page's
// tasks), so there the fence is only polled.
constexpr GLuint64 kWaitStepNs = 0;
#else
// A frame still running after a step is waited for again: a slow software rasteriser is not a fault.
constexpr GLuint64 kWaitStepNs = 1'000'000'000;
#endif

}  // namespace

GlFrameFences::~GlFrameFences() {
    for (GLsync& fence : fences_)
        if (fence) glDeleteSync(fence);
}

void GlFrameFences::endFrame() {
    GLsync& slot = fences_[next_];
    if (slot) {
        GLenum status = glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitStepNs);
        while (status == GL_TIMEOUT_EXPIRED && kWaitStepNs > 0)
            status = glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitStepNs);
        if (status == GL_WAIT_FAILED && !reportedFailure_) {
            reportedFailure_ = true;
            log::error("GL: waiting for an earlier frame to finish failed (reported once)");
        }
        glDeleteSync(slot);
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    next_ = (next_ + 1) % kFramesInFlight;
}

}  // namespace engine
