// The level timer's count and its minutes:seconds text.
#include "gameplay/timer_script.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"

namespace gameplay {
namespace {

// At least two digits, zero-filled after the sign, no decimals.
std::string twoDigits(double whole) {
    // The buffer has room for far more digits than a level time needs, and snprintf cuts off
    // whatever would not fit instead of writing past the end.
    char buffer[64];
    // The sign is printed apart from the number because the width of two would otherwise count it:
    // -5 gives "-05", not "-5".
    std::snprintf(buffer, sizeof buffer, "%s%02.0f", whole < 0 ? "-" : "", std::fabs(whole));
    return buffer;
}

}  // namespace

engine::Ref<TimerScript> TimerScript::instance;

std::string timerText(float currentTime) {
    // The added second makes the display run ahead: 59.5 becomes 60.5, which splits into 1 minute
    // and 0 seconds and reads "01:00".
    double t = static_cast<double>(currentTime) + 1;
    double minutes = std::floor(t / 60);
    double seconds = std::floor(std::fmod(t, 60));
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}

void stopLevelTimer() {
    // Needs a timer whose start() has run, since that is where instance is filled in.
    TimerScript::instance->TimerOn = false;
}

void TimerScript::start() {
    instance = this;
    TimerOn = true;
}

void TimerScript::update() {
    // Once stopped, TimeLeft and the three texts keep their last values.
    if (!TimerOn) return;
    TimeLeft += engine::Time::deltaTime();
    updateTimer(TimeLeft);
}

void TimerScript::updateTimer(float currentTime) {
    std::string text = timerText(currentTime);
    TimerTxt->text = text;
    failedPanelText->text = text;
    ComplectionPanelText->text = text;
}

void TimerScript::describe(engine::TypeInfo<TimerScript>& t) {
    t.field("TimeLeft", &TimerScript::TimeLeft)
        .field("TimerOn", &TimerScript::TimerOn)
        .field("TimerTxt", &TimerScript::TimerTxt)
        .field("failedPanelText", &TimerScript::failedPanelText)
        .field("ComplectionPanelText", &TimerScript::ComplectionPanelText)
        .method("updateTimer", &TimerScript::updateTimer);
}

}  // namespace gameplay
