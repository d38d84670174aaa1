// The null backend's record of immediate-mode drawing, bounded so long headless runs stay small.
#include "engine/render/null/null_renderer.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"

namespace engine {

void NullRenderer::drawImmediate(Camera& camera, std::vector<ImmediateBatch> batches) {
    Runtime* runtime = Runtime::currentOrNull();
    std::int64_t frame = runtime ? runtime->clock().frameCount : 0;
    history_.push_back({frame, camera.id(), std::move(batches)});
    std::int64_t oldestKept = frame - kKeptFrames + 1;
    auto firstKept = std::find_if(history_.begin(), history_.end(),
                                  [&](const Recorded& r) { return r.frame >= oldestKept; });
    history_.erase(history_.begin(), firstKept);
}

const std::vector<ImmediateBatch>& NullRenderer::lastBatches(const Camera& camera) const {
    static const std::vector<ImmediateBatch> kNone;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        if (it->camera == camera.id()) return it->batches;
    return kNone;
}

}  // namespace engine
