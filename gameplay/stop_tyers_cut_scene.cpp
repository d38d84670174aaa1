// Ending the object's tween after its time: the animation first, so its visual manager still applies its
// disable action, then the manager.
#include "gameplay/stop_tyers_cut_scene.hpp"

#include "engine/core/type_registry.hpp"
#include "gameplay/scene_parts.hpp"
#include "packages/tween/tween_animation.hpp"
#include "packages/tween/tween_visual_manager.hpp"

namespace gameplay {

void StopTyersCutScene::start() {
    invoke("StopTyperAnim", static_cast<float>(number));
}

void StopTyersCutScene::StopTyperAnim() {
    requiredComponent<tween::TweenAnimation>(gameObject()).setEnabled(false);
    requiredComponent<tween::TweenVisualManager>(gameObject()).setEnabled(false);
}

void StopTyersCutScene::describe(engine::TypeInfo<StopTyersCutScene>& t) {
    t.field("number", &StopTyersCutScene::number).method("StopTyperAnim", &StopTyersCutScene::StopTyperAnim);
}

}  // namespace gameplay
