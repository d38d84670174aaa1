// The process-wide current backend, set by the render system that drives it.
#include "engine/render/render_backend.hpp"

namespace engine {
namespace {
RenderBackend* gCurrent = nullptr;
}

RenderBackend* RenderBackend::current() {
    return gCurrent;
}
void RenderBackend::setCurrent(RenderBackend* backend) {
    gCurrent = backend;
}

}  // namespace engine
