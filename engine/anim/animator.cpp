// Animator playback: time advances in update and every enabled track is written to the object.
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/image.hpp"

namespace engine {
namespace {

// Gives `a` at 0 and `b` at 1. The overloads let apply() treat number, vector and colour tracks
// alike.
float mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector3 mix(Vector3 a, Vector3 b, float t) {
    return a + (b - a) * t;
}
Color mix(Color a, Color b, float t) {
    return {mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t), mix(a.a, b.a, t)};
}

}  // namespace

bool Animator::hasState(std::string_view name) const {
    return std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == name; });
}

void Animator::play(std::string state) {
    auto found =
        std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == state; });
    if (found == states.end()) {
        const std::string keeps = hasPlaying_ ? "\"" + playing_.name + "\" goes on" : "nothing plays";
        log::warning("Animator on \"" + gameObject().path() + "\" has no state \"" + state + "\"; " + keeps);
        return;
    }
    // Later edits to `states` do not reach the playing copy until the state is played again.
    playing_ = *found;
    hasPlaying_ = true;
    time_ = 0;
    reportedMissing_ = false;
    // Applied at once, so the object shows the state's first values without waiting for the next
    // update.
    apply();
}

void Animator::setSpeed(float value) {
    // Refuses NaN and both infinities. `speed` is also a public, registered field that can be set
    // without this check, so update() tests it again.
    if (!std::isfinite(value)) {
        log::warning("Animator on \"" + gameObject().path() + "\": speed must be a finite number; it stays " +
                     detail::showFloat(speed));
        return;
    }
    speed = value;
}

float Animator::normalizedTime() const {
    if (!hasPlaying_) return 0;
    // A state without a duration counts as finished, so its tracks show their `to` values at once;
    // this also avoids dividing by zero.
    if (playing_.duration <= 0) return 1;
    return std::clamp(time_ / playing_.duration, 0.0f, 1.0f);
}

void Animator::playDefault() {
    // With no states nothing plays. A `defaultState` that matches none is reported by play().
    if (!states.empty()) play(defaultState.empty() ? states[0].name : defaultState);
}

void Animator::onEnable() {
    // An animation tied to an object's appearance plays from its beginning each time the object appears.
    if (started()) playDefault();
}

void Animator::start() {
    // A play() from another component's start or awake wins over the default.
    if (!hasPlaying_) playDefault();
}

void Animator::update() {
    if (!hasPlaying_) return;
    float duration = playing_.duration;
    if (duration > 0 && std::isfinite(speed)) {
        time_ += Time::deltaTime() * speed;
        if (playing_.loop) {
            // fmod keeps the sign of the time, so backward play needs the correction below. With a
            // duration of 2, 2.2 wraps to 0.2, and -0.3 becomes 1.7.
            time_ = std::fmod(time_, duration);
            if (time_ < 0) time_ += duration;
        } else {
            // A state played once rests at its end, or at 0 when the speed is negative.
            time_ = std::clamp(time_, 0.0f, duration);
        }
    }
    // Runs even when the time stood still, so enabled tracks overwrite whatever other code wrote
    // to the same properties since the last frame.
    apply();
}

void Animator::apply() {
    const float t = normalizedTime();
    const AnimatorState& s = playing_;
    if (s.scale.enabled) transform().setLocalScale(mix(s.scale.from, s.scale.to, t));
    // Angles are mixed one by one, not along the shortest turn: from 350 to 10 degrees passes
    // through 180 halfway.
    if (s.rotation.enabled) transform().setLocalEulerAngles(mix(s.rotation.from, s.rotation.to, t));
    Graphic* graphic = s.color.enabled ? getComponent<Graphic>() : nullptr;
    if (graphic) graphic->color = mix(s.color.from, s.color.to, t);
    Image* image = s.fill.enabled ? getComponent<Image>() : nullptr;
    if (image) image->setFillAmount(mix(s.fill.from, s.fill.to, t));
    bool missing = (s.color.enabled && !graphic) || (s.fill.enabled && !image);
    // Without the flag this would log every frame. play() clears it, so each start of a state can
    // report once; if both components are missing, the message names the fill.
    if (missing && !reportedMissing_) {
        reportedMissing_ = true;
        log::error("Animator on \"" + gameObject().path() + "\": state \"" + s.name + "\" animates " +
                   (s.fill.enabled && !image ? "an Image's fill" : "a Graphic's colour") +
                   " but the object has none; add one or remove the track");
    }
}

void Animator::describe(TypeInfo<Animator>& t) {
    t.field("states", &Animator::states)
        .field("defaultState", &Animator::defaultState)
        .field("speed", &Animator::speed)
        .method("Play", &Animator::play)
        .method("setSpeed", &Animator::setSpeed);
}

}  // namespace engine
