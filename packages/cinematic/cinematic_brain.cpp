// Shot sequencing and posing the camera.
#include "packages/cinematic/cinematic_brain.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"

namespace cinematic {

using engine::Vector3;

// Plays a list of camera shots by keeping an index, shot_, and the time spent in that shot, time_.
// lateUpdate moves both forward, and pose turns them into a position and a view direction. After
// the last shot of a sequence that does not loop, the camera is still posed on each late update,
// so it keeps facing a moving target.
void CinematicBrain::restart() {
    shot_ = 0;
    time_ = 0;
    finished_ = false;
    pose();
}

void CinematicBrain::onEnable() {
    reportedEmpty_ = false;
    restart();
}

void CinematicBrain::lateUpdate() {
    if (shots.empty()) {
        if (!reportedEmpty_) {
            reportedEmpty_ = true;
            engine::log::warning("CinematicBrain on \"" + gameObject().path() + "\" has no shots to play");
        }
        return;
    }
    if (!finished_) {
        time_ += engine::Time::deltaTime();
        float total = 0;
        for (const CinematicShot& s : shots) total += s.duration;
        // Without any length to the whole sequence a loop would spin for ever: it holds the end instead.
        const bool looping = loop && total > 0;
        // Time left over passes to the next shot: with durations 1 and 2, a time_ of 1.5 in the
        // first becomes 0.5 in the second. One long frame can pass several shots.
        while (time_ >= shots[shot_].duration) {
            if (shot_ + 1 < shots.length()) {
                time_ -= shots[shot_].duration;
                ++shot_;
            } else if (looping) {
                time_ -= shots[shot_].duration;
                shot_ = 0;
            } else {
                time_ = shots[shot_].duration;
                finished_ = true;
                break;
            }
        }
        pose();
        // Invoked after the final pose, so a listener that calls restart does not have its first
        // pose overwritten.
        if (finished_) onFinished.invoke();
        return;
    }
    pose();
}

void CinematicBrain::pose() {
    if (shots.empty()) return;
    if (shot_ >= shots.length()) {
        // The list was shortened under a running sequence.
        shot_ = shots.length() - 1;
        time_ = shots[shot_].duration;
    }
    const CinematicShot& s = shots[shot_];
    const float t = s.duration > 0 ? time_ / s.duration : 1;
    const Vector3 position = Vector3::lerp(s.from, s.to, t);
    transform().setPosition(position);
    const engine::GameObject* target = s.target.get();
    const Vector3 aim = target ? target->transform().position() : s.lookAt;
    // Keeps the present rotation when the aim point practically coincides with the camera, where
    // no direction exists.
    if ((aim - position).sqrMagnitude() > 1e-12f) transform().lookAt(aim);
}

void CinematicBrain::describe(engine::TypeInfo<CinematicBrain>& t) {
    t.field("shots", &CinematicBrain::shots)
        .field("loop", &CinematicBrain::loop)
        .field("onFinished", &CinematicBrain::onFinished)
        .method("restart", &CinematicBrain::restart)
        .require<engine::Camera>();
}

}  // namespace cinematic
