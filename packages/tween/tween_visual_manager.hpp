// TweenVisualManager: what an object shows once the TweenAnimations on it are disabled (by the component
// or by deactivating the object): the last frame, the start value, or nothing. Disabling the manager itself
// leaves the object as the animation last drew it from then on.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/graphic.hpp"

namespace tween {

class TweenAnimation;

// Keep: as the last frame left it. Reset: the animation's start value. Hide: alpha 0 on every Graphic on
// the object and below it, or, for an object with no Graphic, a local scale of zero. Deactivating the object
// would hide it too, but it would also disable the animation that is meant to show it again; hiding by
// alpha or scale leaves the object active, and the next enable gives back what hiding took.
enum class TweenDisableAction { Keep, Reset, Hide };
const std::vector<std::pair<std::string_view, TweenDisableAction>>& enumNames(TweenDisableAction);

class TweenVisualManager : public engine::Behaviour {
public:
    TweenDisableAction whenDisabled = TweenDisableAction::Keep;

    // Called by the animations on this object.
    void animationDisabled(TweenAnimation& animation);
    void animationEnabled(TweenAnimation& animation);
    bool hidden() const { return hidden_; }

    static void describe(engine::TypeInfo<TweenVisualManager>& t);

private:
    struct HiddenGraphic {
        engine::Ref<engine::Graphic> graphic;
        float alpha = 1;
    };
    void hide();
    void show();

    bool hidden_ = false;
    std::vector<HiddenGraphic> hiddenGraphics_;
    bool hidScale_ = false;
    engine::Vector3 scaleBeforeHiding_;
};

}  // namespace tween
