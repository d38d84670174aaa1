// The current backend: the one the current runtime's render system drives.
#include "engine/render/render_backend.hpp"

#include "engine/core/engine_context.hpp"

namespace engine {

RenderBackend* RenderBackend::current() {
    return findInCurrentContext<RenderBackend>();
}

}  // namespace engine
