// TimerScript: the level timer. It counts the time spent in the level upward from the scene's start and
// shows it as minutes and seconds on the HUD and on both result panels until a result stops it.
#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

// The display of an elapsed time: one second ahead ("00:01" during the first second), minutes and
// seconds each with at least two digits.
std::string timerText(float currentTime);

class TimerScript : public engine::Behaviour {
public:
    static engine::Ref<TimerScript> instance;
    float TimeLeft = 0;
    bool TimerOn = false;
    engine::Ref<engine::Text> TimerTxt;
    engine::Ref<engine::Text> failedPanelText;
    engine::Ref<engine::Text> ComplectionPanelText;

    void start() override;
    void update() override;
    void updateTimer(float currentTime);

    static void describe(engine::TypeInfo<TimerScript>& t);
};

// Stops the running level timer, as every result does.
void stopLevelTimer();

}  // namespace gameplay
