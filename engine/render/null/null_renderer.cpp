// The null backend's record of immediate-mode drawing, bounded so long headless runs stay small.
#include "engine/render/null/null_renderer.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"

namespace engine {
namespace {

// Without a current Runtime the frame is 0, so all records made then count as the same frame.
std::int64_t currentFrame() {
    Runtime* runtime = Runtime::currentOrNull();
    return runtime ? runtime->clock().frameCount : 0;
}

template <class Record>
void dropOld(std::vector<Record>& records, std::int64_t frame) {
    // With kKeptFrames at 3, frame 10 keeps frames 8, 9 and 10. The limit is on frames, not
    // records: several cameras may each add one per frame.
    std::int64_t oldestKept = frame - NullRenderer::kKeptFrames + 1;
    // Records are appended as frames advance, so the first one recent enough ends the old ones.
    auto firstKept =
        std::find_if(records.begin(), records.end(), [&](const Record& r) { return r.frame >= oldestKept; });
    records.erase(records.begin(), firstKept);
}

}  // namespace

void NullRenderer::renderCamera(Camera& camera, Scene& scene) {
    const std::int64_t frame = currentFrame();
    plans_.push_back({frame, planCamera(camera, scene, options())});
    dropOld(plans_, frame);
}

void NullRenderer::drawImmediate(Camera& camera, std::vector<ImmediateBatch> batches) {
    const std::int64_t frame = currentFrame();
    history_.push_back({frame, camera.id(), std::move(batches)});
    dropOld(history_, frame);
}

// Searches newest first. The pointer leads into plans_, so the next renderCamera may invalidate
// it.
const CameraPlan* NullRenderer::lastPlan(const Camera& camera) const {
    for (auto it = plans_.rbegin(); it != plans_.rend(); ++it)
        if (it->plan.camera == camera.id()) return &it->plan;
    return nullptr;
}

const std::vector<ImmediateBatch>& NullRenderer::lastBatches(const Camera& camera) const {
    // Static, so the reference returned for a camera without kept records outlives the call.
    static const std::vector<ImmediateBatch> kNone;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it)
        if (it->camera == camera.id()) return it->batches;
    return kNone;
}

}  // namespace engine
