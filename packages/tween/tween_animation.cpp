// Tween timing and the four ways of writing its value to the object.
#include "packages/tween/tween_animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "packages/tween/tween_targets.hpp"
#include "packages/tween/tween_visual_manager.hpp"

namespace tween {

using engine::Vector3;

// Runs a clock from each enable and turns it into a value on the object. onEnable lets the visual
// manager act and then restarts; each update adds the frame's time, takes off the delay, maps the
// rest to a place from 0 to 1 by play mode, eases it and hands it to applyAt, which writes it.
// Only the Once mode sets finished_, which stops the updates until the next restart.
const std::vector<std::pair<std::string_view, TweenKind>>& enumNames(TweenKind) {
    static const std::vector<std::pair<std::string_view, TweenKind>> names = {{"Move", TweenKind::Move},
                                                                              {"Scale", TweenKind::Scale},
                                                                              {"Rotate", TweenKind::Rotate},
                                                                              {"Fade", TweenKind::Fade}};
    return names;
}

const std::vector<std::pair<std::string_view, TweenPlayMode>>& enumNames(TweenPlayMode) {
    static const std::vector<std::pair<std::string_view, TweenPlayMode>> names = {
        {"Once", TweenPlayMode::Once}, {"Loop", TweenPlayMode::Loop}, {"PingPong", TweenPlayMode::PingPong}};
    return names;
}

void TweenAnimation::restart() {
    elapsed_ = 0;
    finished_ = false;
    position_ = 0;
    // Skips the easing, which changes nothing, as each curve is 0 at 0.
    applyAt(0);
}

void TweenAnimation::applyAt(float t) {
    // Not clamped: the back curves overshoot on purpose.
    const Vector3 v = from + (to - from) * t;
    switch (kind) {
        case TweenKind::Move:
            // On a RectTransform the z of from and to is ignored.
            if (auto* rect = getComponent<engine::RectTransform>())
                rect->anchoredPosition = {v.x, v.y};
            else
                transform().setLocalPosition(v);
            break;
        case TweenKind::Scale:
            transform().setLocalScale(v);
            break;
        case TweenKind::Rotate:
            transform().setLocalEulerAngles(v);
            break;
        case TweenKind::Fade: {
            // Gathered anew at each write, so Graphics added while the tween runs are faded too.
            std::vector<engine::Graphic*> graphics = fadedGraphics(gameObject());
            if (graphics.empty() && !reportedNoGraphic_) {
                // Not cleared by restart, so the error is logged once per component and not every
                // frame.
                reportedNoGraphic_ = true;
                engine::log::error("TweenAnimation on \"" + gameObject().path() +
                                   "\" fades, but there is no Graphic on the object or below it");
            }
            // Alpha, unlike the vector, is held to 0..1, so an overshoot to 1.1 shows as 1.
            const float alpha = std::clamp(fromAlpha + (toAlpha - fromAlpha) * t, 0.0f, 1.0f);
            for (engine::Graphic* g : graphics) g->color.a = alpha;
            break;
        }
    }
}

void TweenAnimation::onEnable() {
    // The manager first: it gives back what hiding took, then the start value is written over it.
    if (auto* manager = getComponent<TweenVisualManager>()) manager->animationEnabled(*this);
    restart();
}

void TweenAnimation::update() {
    if (finished_) return;
    elapsed_ += unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    const float active = elapsed_ - delay;
    if (active < 0) return;
    // Counts durations since the delay ended and may pass 1: delay 1, duration 2 and elapsed 4
    // give 1.5. A duration of 0 counts as complete and avoids the division.
    float phase = duration > 0 ? active / duration : 1;
    float along = 1;
    switch (playMode) {
        case TweenPlayMode::Once:
            along = std::min(phase, 1.0f);
            finished_ = phase >= 1;
            break;
        case TweenPlayMode::Loop:
            // Keeps the fraction, so 1.5 gives 0.5 and exactly 1 gives 0, the start again.
            along = duration > 0 ? phase - std::floor(phase) : 1;
            break;
        case TweenPlayMode::PingPong: {
            // One cycle is there and back: phase 1.5 is halfway back, 2 - 1.5 = 0.5. The way back
            // runs the same curve in reverse.
            float cycle = duration > 0 ? std::fmod(phase, 2.0f) : 1;
            along = cycle <= 1 ? cycle : 2 - cycle;
            break;
        }
    }
    // Qualified because the member `ease` hides the function of that name.
    position_ = tween::ease(ease, along);
    applyAt(position_);
    // After the write, so listeners see the end value, and a listener may call restart, as
    // finished_ is not touched afterwards.
    if (finished_) onComplete.invoke();
}

void TweenAnimation::onDisable() {
    if (auto* manager = getComponent<TweenVisualManager>()) manager->animationDisabled(*this);
}

void TweenAnimation::describe(engine::TypeInfo<TweenAnimation>& t) {
    t.field("kind", &TweenAnimation::kind)
        .field("from", &TweenAnimation::from)
        .field("to", &TweenAnimation::to)
        .field("fromAlpha", &TweenAnimation::fromAlpha)
        .field("toAlpha", &TweenAnimation::toAlpha)
        .field("duration", &TweenAnimation::duration)
        .field("delay", &TweenAnimation::delay)
        .field("ease", &TweenAnimation::ease)
        .field("playMode", &TweenAnimation::playMode)
        .field("unscaledTime", &TweenAnimation::unscaledTime)
        .field("onComplete", &TweenAnimation::onComplete)
        .method("restart", &TweenAnimation::restart);
}

}  // namespace tween
