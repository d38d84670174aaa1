// The scene-start log line.
#include "app/scene_announcer.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"

namespace app {

// Builds and logs a line such as: scene "Town" started (build index 2). A negative index is shown
// as "not in the build list".
void SceneAnnouncer::sceneChanged(engine::Scene& scene) {
    std::string where = scene.buildIndex() >= 0 ? "build index " + std::to_string(scene.buildIndex())
                                                : std::string("not in the build list");
    engine::log::info("scene \"" + scene.name() + "\" started (" + where + ")");
}

}  // namespace app
