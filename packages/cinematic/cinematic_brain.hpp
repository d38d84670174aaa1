// CinematicBrain: on a camera's object, plays a sequence of shots each time the object is shown, moving the
// object and aiming it at each shot's target; at the end it holds the last shot's end, or starts over.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/list.hpp"
#include "engine/ui/ui_binding.hpp"
#include "packages/cinematic/cinematic_shot.hpp"

namespace cinematic {

class CinematicBrain : public engine::Behaviour {
public:
    engine::List<CinematicShot> shots;
    bool loop = false;
    engine::UiAction onFinished;  // when the last shot ends without looping

    // Back to the start of the first shot, posed there.
    void restart();
    int currentShot() const { return shot_; }
    float shotTime() const { return time_; }
    bool finished() const { return finished_; }

    void onEnable() override;
    // Late, so a target that moved in this frame's update is framed where it ends up.
    void lateUpdate() override;

    static void describe(engine::TypeInfo<CinematicBrain>& t);

private:
    void pose();

    int shot_ = 0;
    float time_ = 0;
    bool finished_ = false;
    bool reportedEmpty_ = false;
};

}  // namespace cinematic
