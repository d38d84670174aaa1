// TweenAnimation: while enabled, moves, scales, turns or fades its object from one value to another after
// a delay, along an easing curve, once, looping or back and forth. Each enable starts it over.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/ui_binding.hpp"
#include "packages/tween/easing.hpp"

namespace tween {

// Move: a RectTransform's anchoredPosition (x, y) when the object has one, else the local position.
// Scale: the local scale. Rotate: the local Euler angles, per axis. Fade: the alpha of the object's
// Graphic, or of every Graphic below it when the object has none itself.
enum class TweenKind { Move, Scale, Rotate, Fade };
enum class TweenPlayMode { Once, Loop, PingPong };
const std::vector<std::pair<std::string_view, TweenKind>>& enumNames(TweenKind);
const std::vector<std::pair<std::string_view, TweenPlayMode>>& enumNames(TweenPlayMode);

class TweenAnimation : public engine::Behaviour {
public:
    TweenKind kind = TweenKind::Move;
    engine::Vector3 from;  // move, scale and rotate
    engine::Vector3 to;
    float fromAlpha = 0;  // fade
    float toAlpha = 1;
    float duration = 1;  // seconds; none: the end value at once
    float delay = 0;     // seconds after each enable before it moves; the start value shows meanwhile
    Ease ease = Ease::Linear;
    TweenPlayMode playMode = TweenPlayMode::Once;
    bool unscaledTime = false;    // menus that animate while the game is paused
    engine::UiAction onComplete;  // once the Once mode reaches its end

    // Starts over from the beginning of the delay, showing the start value.
    void restart();
    // Writes the value a fraction `t` of the way from the start to the end (beyond 0..1 overshoots).
    void applyAt(float t);
    // How far along the path the current frame is, eased, 0 at the start value and 1 at the end value.
    float position() const { return position_; }
    bool finished() const { return finished_; }

    void onEnable() override;
    void update() override;
    void onDisable() override;

    static void describe(engine::TypeInfo<TweenAnimation>& t);

private:
    float elapsed_ = 0;
    float position_ = 0;
    bool finished_ = false;
    bool reportedNoGraphic_ = false;
};

}  // namespace tween
