// Animator: plays one of its named states at a time on its own object, on scaled time times its speed.
// The default state (or the first one) starts with the component, and again whenever the animator is
// enabled or its object shown after it has run; play() switches and restarts.
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/animator_state.hpp"
#include "engine/core/component.hpp"
#include "engine/core/list.hpp"

namespace engine {

template <class T>
class TypeInfo;

class Animator : public Behaviour {
public:
    List<AnimatorState> states;
    std::string defaultState;  // empty: the first state
    // Multiplies scaled time: 0 freezes the state where it is, negative plays it backwards.
    float speed = 1;

    // Switches to `state` from its beginning (also when it is the current one). An unknown name is logged
    // and the current state goes on.
    void play(std::string state);
    void setSpeed(float value);  // non-finite values are refused with a log line

    // The playing state's name; empty before any state has played.
    const std::string& currentState() const { return playing_.name; }
    // How far into the current cycle, 0..1: a looping state wraps, a state played once stays at 1.
    float normalizedTime() const;
    bool hasState(std::string_view name) const;

    void onEnable() override;
    void start() override;
    void update() override;

    static void describe(TypeInfo<Animator>& t);

private:
    void playDefault();
    void apply();

    // A copy, so a list edited while it plays cannot leave the animator reading a state that moved.
    AnimatorState playing_;
    bool hasPlaying_ = false;
    float time_ = 0;  // seconds into the current cycle
    bool reportedMissing_ = false;
};

}  // namespace engine
