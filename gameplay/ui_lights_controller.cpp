// The menu light's sequence; disabling the component leaves its pending phases to run.
#include "gameplay/ui_lights_controller.hpp"

#include "engine/core/type_registry.hpp"
#include "gameplay/scene_parts.hpp"
#include "packages/tween/tween_animation.hpp"

namespace gameplay {

// Starts the chain from red on every enable: red at once, yellow after 0.5 seconds and green after
// 1 second, where it ends. The car must be bound, as it is dereferenced here and again at green.
void UILightsController::onEnable() {
    requiredComponent<tween::TweenAnimation>(*car).setEnabled(true);
    RedLightActive();
}

void UILightsController::RedLightActive() {
    redLight->setActive(true);
    yellowLight->setActive(false);
    greenLight->setActive(false);
    // The next phase is named by a string, so renaming the method means changing this call and its
    // entry in describe() as well.
    invoke("YellowLightActive", 0.5f);
}

void UILightsController::YellowLightActive() {
    // Each phase sets all three lights, so exactly one is left on whatever state the scene had
    // them in.
    redLight->setActive(false);
    yellowLight->setActive(true);
    greenLight->setActive(false);
    invoke("GreenLightActive", 0.5f);
}

void UILightsController::GreenLightActive() {
    redLight->setActive(false);
    yellowLight->setActive(false);
    greenLight->setActive(true);
    requiredComponent<tween::TweenAnimation>(*car).setEnabled(true);
}

void UILightsController::describe(engine::TypeInfo<UILightsController>& t) {
    t.field("redLight", &UILightsController::redLight)
        .field("yellowLight", &UILightsController::yellowLight)
        .field("greenLight", &UILightsController::greenLight)
        .field("car", &UILightsController::car)
        .method("RedLightActive", &UILightsController::RedLightActive)
        .method("YellowLightActive", &UILightsController::YellowLightActive)
        .method("GreenLightActive", &UILightsController::GreenLightActive);
}

}  // namespace gameplay
