// Ending the object's tween after its time. The visual manager has no enabled flag of its own in the tween
// package; it has already applied its disable action by the time the animation stops, so it is left as is.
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
    requiredComponent<tween::TweenVisualManager>(gameObject());
}

void StopTyersCutScene::describe(engine::TypeInfo<StopTyersCutScene>& t) {
    t.field("number", &StopTyersCutScene::number).method("StopTyperAnim", &StopTyersCutScene::StopTyperAnim);
}

}  // namespace gameplay
