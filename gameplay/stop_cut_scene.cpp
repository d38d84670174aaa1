// The hand-over between the cut-scene camera and the driving view, through the scene's manager.
#include "gameplay/stop_cut_scene.hpp"

#include "engine/core/type_registry.hpp"
#include "gameplay/gam_manager.hpp"

namespace gameplay {

// The player car is not touched here; EndCutScene switches it on. GamManager::instance must
// already be set when this runs.
void StopCutScene::start() {
    GamManager& manager = *GamManager::instance;
    manager.driveCam->setActive(false);
    manager.driveCanvus->setActive(false);
    manager.mainCanvus->setActive(false);
    manager.cutsceneBrainCam->setActive(true);
    // The delay is the length in whole seconds; with the default 0 the hand-over is scheduled
    // without any delay.
    invoke("EndCutScene", static_cast<float>(stopCutsceneTimer));
}

void StopCutScene::EndCutScene() {
    GamManager& manager = *GamManager::instance;
    manager.player->setActive(true);
    manager.driveCam->setActive(true);
    manager.driveCanvus->setActive(true);
    manager.mainCanvus->setActive(true);
    manager.cutsceneBrainCam->setActive(false);
    // Comes last, once the driving view is back, and switches off the object that carries this
    // script.
    gameObject().setActive(false);
}

void StopCutScene::describe(engine::TypeInfo<StopCutScene>& t) {
    t.field("stopCutsceneTimer", &StopCutScene::stopCutsceneTimer)
        .method("EndCutScene", &StopCutScene::EndCutScene);
}

}  // namespace gameplay
