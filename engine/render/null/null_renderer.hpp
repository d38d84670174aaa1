// The null backend: draws nothing, records what each camera's image would take (its plan: the shadow
// pass, the visible renderers, sky and fog) and every immediate-mode batch, per camera and frame.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace engine {

class NullRenderer : public RenderBackend {
public:
    struct Recorded {
        std::int64_t frame = 0;
        ObjectId camera;
        std::vector<ImmediateBatch> batches;
    };

    void renderCamera(Camera& camera, Scene& scene) override;
    void drawImmediate(Camera& camera, std::vector<ImmediateBatch> batches) override;
    void drawUi(const UiDrawList& list) override { lastUi_ = list; }
    bool readPixels(const Rect&, Texture2D&, int, int) override { return false; }

    // History older than this many frames is dropped as new frames are recorded.
    static constexpr std::int64_t kKeptFrames = 600;

    // Batches one camera drew the last time it rendered (empty when it drew none, or never rendered).
    const std::vector<ImmediateBatch>& lastBatches(const Camera& camera) const;
    const std::vector<Recorded>& history() const { return history_; }
    // The plan of the last image `camera` rendered; nullptr when it never rendered.
    const CameraPlan* lastPlan(const Camera& camera) const;
    const UiDrawList& lastUi() const { return lastUi_; }
    void clear() {
        history_.clear();
        plans_.clear();
    }

private:
    struct RecordedPlan {
        std::int64_t frame = 0;
        CameraPlan plan;
    };
    std::vector<Recorded> history_;
    std::vector<RecordedPlan> plans_;
    UiDrawList lastUi_;
};

}  // namespace engine
