// Delayed calls and routines on scaled time.
#include <gtest/gtest.h>

#include "engine/testing/world.hpp"
#include "recorder.hpp"

namespace engine::testing {
namespace {

class Timing : public ::testing::Test {
protected:
    void SetUp() override {
        registerRecorder();
        journal().clear();
    }
    World world;
};

// The call is due after 1 scaled second. 0.5 + 0 + 0.45 is 0.95, so it has not run, and another
// 0.1 makes 1.05. The ten seconds at scale 0 add nothing.
TEST_F(Timing, DelayedCallStandsStillAtTimeScaleZeroAndSurvivesDisable) {
    auto& r = world.create("A").addComponent<Recorder>();
    r.invoke("Ping", 1.0f);
    r.setEnabled(false);
    world.advance(0.5);
    Time::setTimeScale(0);
    world.advance(10);
    EXPECT_EQ(r.count, 0) << "no scaled time passed";
    Time::setTimeScale(1);
    world.advance(0.45);
    EXPECT_EQ(r.count, 0);
    world.advance(0.1);
    EXPECT_EQ(r.count, 1) << "disabling does not cancel a delayed call";
    r.gameObject().setActive(false);
    r.invoke("Ping", 0.1f);
    world.advance(0.2);
    EXPECT_EQ(r.count, 2) << "nor does deactivating";
}

TEST_F(Timing, DelayedCallsRunInDueOrderAndDieWithTheirObject) {
    auto& a = world.create("A").addComponent<Recorder>();
    a.label = "A";
    auto& b = world.create("B").addComponent<Recorder>();
    b.label = "B";
    // B is scheduled first but is due later, so the order of the pings follows the due time and
    // not the order of the calls. C is due together with A, but its object is destroyed before
    // that.
    b.invoke("Ping", 0.2f);
    a.invoke("Ping", 0.1f);
    auto& doomed = world.create("C").addComponent<Recorder>();
    doomed.invoke("Ping", 0.1f);
    destroy(doomed.gameObject());
    journal().clear();
    world.advance(0.3);
    std::vector<std::string> pings;
    for (const auto& line : journal())
        if (line.ends_with(".Ping")) pings.push_back(line);
    EXPECT_EQ(pings, (std::vector<std::string>{"A.Ping", "B.Ping"}));
}

TEST_F(Timing, UnknownMethodNameIsLoggedNotScheduled) {
    auto& r = world.create("A").addComponent<Recorder>();
    // A misspelled name. It is refused when invoke is called, just like Add, whose parameter a
    // delayed call could not fill.
    r.invoke("Pnig", 0.1f);
    r.invoke("Add", 0.1f);  // needs an argument
    world.advance(0.5);
    EXPECT_TRUE(world.logged("cannot schedule \"Pnig\" on Recorder of \"A\""));
    EXPECT_TRUE(world.logged("cannot schedule \"Add\""));
    EXPECT_EQ(world.runtime().delayedCalls().pending(), 0u);
}

struct Blinker : Behaviour {
    int steps = 0;
    Routine run() {
        for (;;) {
            co_await WaitForSeconds{1};
            ++steps;
        }
    }
    Routine selfStop() {
        ++steps;
        // The first step has been counted by now. The routine never gets past the wait below, so
        // steps stays at 1.
        gameObject().setActive(false);  // stops this very routine while it runs
        co_await WaitForNextFrame{};
        ++steps;
    }
    static void describe(TypeInfo<Blinker>&) {}
};

TEST_F(Timing, RoutineWaitsScaledSecondsAndStopsOnDeactivation) {
    auto& b = world.create("A").addComponent<Blinker>();
    b.startCoroutine(b.run());
    // The waits end at about 1 and 2 seconds, and the third would end at 3.
    world.advance(2.51);
    EXPECT_EQ(b.steps, 2);
    Time::setTimeScale(0);
    world.advance(3);
    EXPECT_EQ(b.steps, 2);
    Time::setTimeScale(1);
    b.gameObject().setActive(false);
    // Switching the object on again does not bring the routine back, so three more seconds add no
    // step and the runtime holds none.
    b.gameObject().setActive(true);
    world.advance(3);
    EXPECT_EQ(b.steps, 2) << "deactivation stopped the routine for good";
    EXPECT_EQ(world.runtime().routines().count(), 0u);
}

TEST_F(Timing, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
    auto& b = world.create("A").addComponent<Blinker>();
    b.startCoroutine(b.selfStop());
    world.frames(3);
    EXPECT_EQ(b.steps, 1);
    EXPECT_EQ(world.runtime().routines().count(), 0u);
}

TEST_F(Timing, RoutineDiesWithDestroyedOwner) {
    auto& b = world.create("A").addComponent<Blinker>();
    b.startCoroutine(b.run());
    destroy(b.gameObject());
    world.advance(2);
    EXPECT_EQ(world.runtime().routines().count(), 0u);
}

TEST_F(Timing, LongFrameIsCappedAndFixedStepIsExact) {
    world.frames(3);
    EXPECT_NEAR(Time::time(), 3.0 / 60.0, 1e-6);
    EXPECT_EQ(Time::frameCount(), 3);
    // Makes the next frame five seconds long, well over the cap, so deltaTime must come out as
    // maximumDeltaTime.
    world.runtime().clock().fixedStep = 5.0f;  // a five-second hitch
    world.frames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), world.runtime().clock().maximumDeltaTime);
    // A negative scale is refused and the old value of 1 stays.
    Time::setTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The destroy is due after 1 second: at 0.9 the handle still holds, at 1.1 it is null.
TEST_F(Timing, DelayedDestroyWaitsScaledTime) {
    auto& go = world.create("A");
    Ref<GameObject> ref(&go);
    destroy(go, 1.0f);
    world.advance(0.9);
    EXPECT_TRUE(ref);
    world.advance(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine::testing
