// The null backend: draws nothing, records every immediate-mode batch per camera and frame.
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

    void renderCamera(Camera&, Scene&) override {}
    void drawImmediate(Camera& camera, std::vector<ImmediateBatch> batches) override;
    void drawUi(const UiDrawList& list) override { lastUi_ = list; }
    bool readPixels(const Rect&, Texture2D&, int, int) override { return false; }

    // History older than this many frames is dropped as new frames are recorded.
    static constexpr std::int64_t kKeptFrames = 600;

    // Batches one camera drew the last time it rendered (empty when it drew none, or never rendered).
    const std::vector<ImmediateBatch>& lastBatches(const Camera& camera) const;
    const std::vector<Recorded>& history() const { return history_; }
    const UiDrawList& lastUi() const { return lastUi_; }
    void clear() { history_.clear(); }

private:
    std::vector<Recorded> history_;
    UiDrawList lastUi_;
};

}  // namespace engine
