// Logs one line each time a scene starts running, so logs and scripts (expect-log) can tell scenes apart.
#pragma once

#include "engine/core/frame_system.hpp"

namespace app {

class SceneAnnouncer : public engine::FrameSystem {
public:
    void sceneChanged(engine::Scene& scene) override;
};

}  // namespace app
