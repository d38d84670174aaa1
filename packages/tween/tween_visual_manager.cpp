// The three disable actions, and undoing a hide.
#include "packages/tween/tween_visual_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "packages/tween/tween_animation.hpp"

namespace tween {

const std::vector<std::pair<std::string_view, TweenDisableAction>>& enumNames(TweenDisableAction) {
    static const std::vector<std::pair<std::string_view, TweenDisableAction>> names = {
        {"Keep", TweenDisableAction::Keep},
        {"Reset", TweenDisableAction::Reset},
        {"Hide", TweenDisableAction::Hide}};
    return names;
}

void TweenVisualManager::animationDisabled(TweenAnimation& animation) {
    // Its own flag, not the object's: deactivating the object disables the manager too, and that is
    // exactly when it must still act.
    if (!enabled()) return;
    switch (whenDisabled) {
        case TweenDisableAction::Keep:
            break;
        case TweenDisableAction::Reset:
            animation.applyAt(0);
            break;
        case TweenDisableAction::Hide:
            hide();
            break;
    }
}

void TweenVisualManager::animationEnabled(TweenAnimation&) {
    show();
}

void TweenVisualManager::hide() {
    // Several animations on one object each report their disable; the first hide is the one to undo.
    if (hidden_) return;
    hidden_ = true;
    std::vector<engine::Graphic*> graphics = gameObject().getComponentsInChildren<engine::Graphic>(true);
    if (graphics.empty()) {
        hidScale_ = true;
        scaleBeforeHiding_ = transform().localScale();
        transform().setLocalScale(engine::Vector3::zero());
        return;
    }
    for (engine::Graphic* g : graphics) {
        hiddenGraphics_.push_back({engine::Ref<engine::Graphic>(g), g->color.a});
        g->color.a = 0;
    }
}

void TweenVisualManager::show() {
    if (!hidden_) return;
    hidden_ = false;
    for (const HiddenGraphic& h : hiddenGraphics_)
        if (engine::Graphic* g = h.graphic.get()) g->color.a = h.alpha;
    hiddenGraphics_.clear();
    if (hidScale_) transform().setLocalScale(scaleBeforeHiding_);
    hidScale_ = false;
}

void TweenVisualManager::describe(engine::TypeInfo<TweenVisualManager>& t) {
    t.field("whenDisabled", &TweenVisualManager::whenDisabled);
}

}  // namespace tween
