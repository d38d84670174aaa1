// The driving rules: the start-up routine, the rule table tag by tag (enter, leave, contact), delayed results
// that run after the level already ended, and the speed check along the world x axis only.
#include <functional>
#include <set>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/physics/collision.hpp"
#include "gameplay/broken_rules.hpp"
#include "gameplay/road_lights.hpp"
#include "gameplay_fixture.hpp"

namespace gameplay::testing {
namespace {

// Each test starts in mode 1 with the scene loaded and its first frame run. The helpers call the
// trigger and collision callbacks directly, with no overlap in the physics world, so a rule starts
// at exactly the moment the test chooses and the delays can be measured from there.
class RulesTest : public GameplayTest {
protected:
    // The mode has to be stored before the scene starts, since the manager reads it then.
    void SetUp() override {
        world.store().setInt("ModeNo", 1);
        startScene();
    }
    // Makes a new zone on each call. To leave the zone that was entered, a test has to keep the
    // collider that zone returns.
    void enter(const std::string& tag) { rules().onTriggerEnter(zone(tag)); }
    // Tags whatever it is given as a Barrier, so the rule named afterwards depends on where the
    // object sits in the scene and on the alert that is up, not on its tag.
    void hit(engine::GameObject& obstacle) {
        obstacle.setTag("Barrier");
        auto& collider = obstacle.addComponent<engine::BoxCollider>();
        engine::Collision contact{collider, obstacle};
        rules().onCollisionEnter(contact);
    }
    // The car driven, so that a freezing zone has something to freeze.
    void drive() {
        // One release is not enough: at 2 s onStartGame switches the controller off even if the
        // hand brake is already down. Running to 2.1 s and releasing again leaves the car under
        // control.
        rules().HandBreakDownButoon();
        world.advance(2.1);
        rules().HandBreakDownButoon();
    }
    // Runs a frame before reading, so that the panel just opened has had its first frame.
    std::string failedRule() {
        world.frames(1);
        return label("Canvas/Failed/Rule");
    }
};

// Each step brings up the next: the start button gives way to the seat belt, then to the hand
// brake, and only the last one makes the body movable and the controller active. Both animations
// are disabled in the scene text, so an enabled one shows that its step has been reached.
TEST_F(RulesTest, StartUpRoutineHandsTheCarOverAfterTheHandBrake) {
    EXPECT_TRUE(shown("Canvas/Start"));
    EXPECT_TRUE(body().isKinematic);
    world.advance(2.1);
    EXPECT_FALSE(controller().enabled()) << "onStartGame takes control away at 2 s";

    rules().EngineStartButton();
    EXPECT_FALSE(shown("Canvas/Start"));
    EXPECT_TRUE(object("Canvas/SeatBelt").getComponent<tween::TweenAnimation>()->enabled());
    rules().WearSeatBelt();
    EXPECT_FALSE(shown("Canvas/SeatBelt"));
    EXPECT_TRUE(object("Canvas/HandBrake").getComponent<tween::TweenAnimation>()->enabled());
    rules().HandBreakDownButoon();
    EXPECT_FALSE(object("Canvas/HandBrake").getComponent<tween::TweenAnimation>()->enabled());
    EXPECT_FALSE(body().isKinematic);
    EXPECT_TRUE(controller().enabled());
}

// Control is given at once and taken back at the 2 s mark, which is why drive() releases the brake
// twice.
TEST_F(RulesTest, HandBrakeReleasedInTheFirstTwoSecondsIsUndoneByOnStartGame) {
    rules().HandBreakDownButoon();
    EXPECT_TRUE(controller().enabled());
    world.advance(2.1);
    EXPECT_FALSE(controller().enabled());
}

// Each row is entered in a fresh scene with the car driving, checked at once, and then sampled for
// eight seconds to see when a panel opens.
TEST_F(RulesTest, EachTagOnEnteringDoesItsRow) {
    struct Case {
        const char* tag;
        std::vector<std::string> shownAtOnce;   // objects shown right after entering
        std::vector<std::string> hiddenAtOnce;  // objects hidden right after entering
        double failsAt, completesAt;            // seconds after entering; 0 = never within 8 s
        bool freezes;
    };
    // LaneAlert is switched on before entering, so finding it under hidden means the row clears
    // the messages and finding it under shown means the row raises it or leaves it alone. DeadEnd
    // also hides its own zone. Stop lists nothing because its switch comes three seconds later and
    // has a test of its own.
    const Case cases[] = {
        {"EndPoint", {"EndPoint zone/After"}, {"EndPoint zone/Before"}, 0, 5, true},
        {"SpeedCheck", {}, {}, 0, 0, false},
        {"Stop", {}, {}, 0, 0, false},
        {"SOS", {"Extras/E6"}, {"Canvas/LaneAlert"}, 5, 0, false},
        {"NoHorn", {"Extras/E7"}, {"Canvas/LaneAlert"}, 5, 0, false},
        {"SignalLight", {"Canvas/Signal", "Canvas/LaneAlert"}, {}, 0, 0, false},
        {"NoParking", {"Canvas/LaneAlert"}, {}, 3, 0, true},
        {"DeadEnd",
         {"Extras/E1", "Extras/E2"},
         {"Extras/E0", "DeadEnd zone", "Canvas/LaneAlert"},
         0,
         0,
         false},
        {"LineCheck", {"Canvas/LaneAlert"}, {"Canvas/Instruction1"}, 0, 0, false},
        {"WrongTrun", {"Canvas/WrongTurnAlert"}, {"Canvas/LaneAlert"}, 5, 0, false},
        {"Instruction", {"Canvas/Instruction1"}, {"Canvas/LaneAlert"}, 0, 0, false},
        {"Untagged", {"Canvas/LaneAlert"}, {}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A new scene for each row closes the panels and puts back the objects that the row before
        // it switched.
        startScene();
        rules().HandBreakDownButoon();
        world.advance(2.1);
        rules().HandBreakDownButoon();
        // A message that clearing would hide, and one that only the instruction row hides.
        object("Canvas/LaneAlert").setActive(true);
        object("Canvas/Instruction1").setActive(true);
        enter(c.tag);
        for (const std::string& path : c.shownAtOnce) EXPECT_TRUE(shown(path)) << path;
        // Looks at the object's own flag, so a hidden parent cannot make the check pass.
        for (const std::string& path : c.hiddenAtOnce) EXPECT_FALSE(object(path).activeSelf()) << path;
        // Freezing means three things together: the body becomes kinematic, the controller goes
        // off and the timer stops.
        EXPECT_EQ(body().isKinematic, c.freezes);
        EXPECT_EQ(controller().enabled(), !c.freezes);
        EXPECT_EQ(timer().TimerOn, !c.freezes);
        // The quarter-second offset keeps the samples off the whole seconds where results fall
        // due: a failure at 5 s is still hidden at 4.75 and shown at 5.25.
        world.advance(0.25);
        for (double t = 0.25; t <= 8; t += 0.5) {
            // The test for above zero is needed because 0 stands for never, and every sample time
            // is greater than 0. NoParking freezes the car and still fails at 3 s, so a freeze
            // does not cancel a pending result.
            EXPECT_EQ(shown("Canvas/Failed"), c.failsAt > 0 && t > c.failsAt) << "at " << t;
            EXPECT_EQ(shown("Canvas/Complete"), c.completesAt > 0 && t > c.completesAt) << "at " << t;
            world.advance(0.5);
        }
        // Arming lasts: it is still set eight seconds after entering, and no other tag sets it.
        EXPECT_EQ(rules().speedCheckArmed(), std::string(c.tag) == "SpeedCheck");
    }
}

// The first entry falls due at 3 s and the second at 4 s. At 2.9 s nothing has changed, at 3.1 s
// E3 is off and E4 on, and at 4.1 s the second switch has passed without turning them back, so the
// rule sets the flags and does not toggle them.
TEST_F(RulesTest, StopSignSwitchesTheSceneThreeSecondsLaterAndTwiceIsLikeOnce) {
    enter("Stop");
    world.advance(1);
    enter("Stop");
    world.advance(1.9);
    EXPECT_TRUE(shown("Extras/E3"));
    world.advance(0.2);
    EXPECT_FALSE(shown("Extras/E3"));
    EXPECT_TRUE(shown("Extras/E4"));
    world.advance(1);
    EXPECT_FALSE(shown("Extras/E3"));
    EXPECT_TRUE(shown("Extras/E4"));
}

// Leaving the lane line clears its alert at once, while the instruction stays up for three more
// seconds: still there at 2.9 and gone at 3.1.
TEST_F(RulesTest, LeavingZones) {
    engine::Collider& lane = zone("LineCheck");
    rules().onTriggerEnter(lane);
    rules().onTriggerExit(lane);
    EXPECT_FALSE(shown("Canvas/LaneAlert"));

    engine::Collider& instruction = zone("Instruction");
    rules().onTriggerEnter(instruction);
    rules().onTriggerExit(instruction);
    world.advance(2.9);
    EXPECT_TRUE(shown("Canvas/Instruction1"));
    world.advance(0.2);
    EXPECT_FALSE(shown("Canvas/Instruction1"));
}

// The level is written after the scene has started, so the rule must read the store on entry.
// Level 1 picks the second message; level 7 is beyond the three and gets the last.
TEST_F(RulesTest, InstructionShowsTheMessageOfTheStoredLevelAndTheLastOnePastTheList) {
    world.store().setInt("SelectedLevel1", 1);
    enter("Instruction");
    EXPECT_TRUE(shown("Canvas/Instruction2"));
    EXPECT_FALSE(shown("Canvas/Instruction1"));
    world.store().setInt("SelectedLevel1", 7);
    enter("Instruction");
    EXPECT_TRUE(shown("Canvas/Instruction3"));
}

TEST_F(RulesTest, BarrierFailsAtOnceAndStopsTheTimerWithoutFreezingTheCar) {
    rules().HandBreakDownButoon();
    world.advance(2.1);
    rules().HandBreakDownButoon();
    engine::Collider& barrier = zone("Barrier");
    // The contact is made by hand from the zone's collider and object, so it does not matter that
    // the collider is a trigger.
    engine::Collision contact{barrier, barrier.gameObject()};
    rules().onCollisionEnter(contact);
    EXPECT_TRUE(shown("Canvas/Failed"));
    EXPECT_FALSE(timer().TimerOn);
    EXPECT_TRUE(controller().enabled());
    EXPECT_FALSE(body().isKinematic);

    engine::Collider& wall = zone("Untagged");
    engine::Collision other{wall, wall.gameObject()};
    // Closed again first, so that a second failure would be seen; an untagged wall must leave it
    // closed.
    object("Canvas/Failed").setActive(false);
    rules().onCollisionEnter(other);
    EXPECT_FALSE(shown("Canvas/Failed"));
}

// The wrong turn at 0 s is due at 5 s, and the end point at 1 s is due at 6 s. At 5.1 s only the
// failure is up and at 6.1 s the completion joins it: neither result cancels the other.
TEST_F(RulesTest, DelayedResultsRunAfterTheLevelAlreadyEnded) {
    enter("WrongTrun");
    world.advance(1);
    enter("EndPoint");
    world.advance(4.1);
    EXPECT_TRUE(shown("Canvas/Failed")) << "the wrong turn's failure still comes at its fifth second";
    EXPECT_FALSE(shown("Canvas/Complete"));
    world.advance(1);
    EXPECT_TRUE(shown("Canvas/Complete")) << "and the completion 5 s after the end point";
}

// The completion's delay runs on scaled time. Two seconds pass before the pause, the ten during it
// count for nothing, and 2.9 more make 4.9, still short of 5; the last 0.2 brings it to 5.1.
TEST_F(RulesTest, PauseHoldsTheCompletionAndTheTimer) {
    world.advance(1);
    enter("EndPoint");
    engine::Time::setTimeScale(1);
    timer().TimerOn = true;  // only the pause should stand the timer still here
    world.advance(2);
    manager().pause();
    EXPECT_TRUE(shown("Canvas/Pause"));
    std::string frozen = label("Canvas/Time");
    float elapsed = timer().TimeLeft;
    world.advance(10);
    EXPECT_FALSE(shown("Canvas/Complete"));
    EXPECT_EQ(label("Canvas/Time"), frozen);
    EXPECT_FLOAT_EQ(timer().TimeLeft, elapsed);
    manager().resume();
    EXPECT_FALSE(shown("Canvas/Pause"));
    world.advance(2.9);
    EXPECT_FALSE(shown("Canvas/Complete"));
    world.advance(0.2);
    EXPECT_TRUE(shown("Canvas/Complete"));
}

// 15 passes and 16 fails in either direction along x, while 30 along z passes, so neither the
// total speed nor the sign counts.
TEST_F(RulesTest, SpeedCheckFailsOnlyAlongTheWorldXAxis) {
    struct Case {
        engine::Vector3 velocity;
        bool fails;
    };
    const Case cases[] = {{{16, 0, 0}, true}, {{-16, 0, 0}, true}, {{15, 0, 0}, false}, {{0, 0, 30}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity.x);
        startScene();
        rules().HandBreakDownButoon();
        world.advance(2.1);
        rules().HandBreakDownButoon();
        controller().setEnabled(false);  // the brakes would slow the body between frames
        body().isKinematic = false;
        body().setVelocity(c.velocity);
        world.frames(1);
        EXPECT_FALSE(shown("Canvas/Failed")) << "not armed yet";
        enter("SpeedCheck");
        // Set again so that the armed frame starts from the exact speed, whatever the frame before
        // did to it.
        body().setVelocity(c.velocity);
        // Cleared so that the check on the log sees only the armed frame, where the speed is
        // written just in the failing cases.
        world.clearLog();
        world.frames(1);
        EXPECT_EQ(shown("Canvas/Failed"), c.fails);
        EXPECT_EQ(world.logged("Speed Of my Car = "), c.fails);
    }
}

TEST_F(RulesTest, TheFailedPanelNamesTheRuleThatWasBroken) {
    struct Case {
        const char* rule;
        // Held as a function and run only after the row's own startScene, so the objects it looks
        // up belong to that scene.
        std::function<void()> breakIt;
    };
    // 5.1 seconds covers the longest of these delays, 5 s; NoParking has failed by then too, at 3
    // s.
    auto zoneFails = [this](const char* tag) {
        return [this, tag] {
            enter(tag);
            world.advance(5.1);
        };
    };
    // A barrier is named after what it guards: the red light's hurdle, the stop sign's block, the dead
    // end's blocks, the far lane while the lane-line alert is up; anything else is an obstacle.
    const Case cases[] = {
        {"SOS", zoneFails("SOS")},
        {"NoHorn", zoneFails("NoHorn")},
        {"NoParking", zoneFails("NoParking")},
        {"WrongTrun", zoneFails("WrongTrun")},
        {"SpeedCheck",
         [this] {
             enter("SpeedCheck");
             body().setVelocity({20, 0, 0});
             world.frames(1);
         }},
        {"SignalLight",
         [this] {
             auto& light = world.create("Light").addComponent<RoadLights>();
             light.hurdle = &world.create("Hurdle", &light.gameObject().transform());
             // The rail that is hit is a child of the hurdle, so the rule has to be found through
             // the parents of the object.
             hit(world.create("Rail", &light.hurdle->transform()));
         }},
        {"Stop", [this] { hit(object("Extras/E3")); }},
        {"DeadEnd", [this] { hit(world.create("Wall", &object("Extras/E1").transform())); }},
        {"LineCheck",
         [this] {
             // Entering first puts the lane alert up; the same kind of hit without it is named
             // Barrier, as in the last case.
             enter("LineCheck");
             hit(world.create("Parked car"));
         }},
        {"Barrier", [this] { hit(world.create("Wall")); }},
    };
    std::set<std::string> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        startScene();
        drive();
        c.breakIt();
        EXPECT_TRUE(shown("Canvas/Failed"));
        std::string text = failedRule();
        EXPECT_EQ(text, brokenRuleText(c.rule));
        // Needed beside the comparison above, which would also hold if both texts were empty.
        EXPECT_FALSE(text.empty());
        texts.insert(text);
    }
    // A set drops duplicates, so two rules sharing one text would leave nine entries for the ten
    // cases.
    EXPECT_EQ(texts.size(), std::size(cases)) << "each rule reads differently";
}

// The wrong turn is due at 5 s. No parking is entered at 1 s with a 3 s delay, so it is due at 4 s
// and opens the panel first. At 5.1 s the wrong turn has come due as well and must not replace the
// text.
TEST_F(RulesTest, TheRuleNamedIsTheFailureThatOpenedThePanel) {
    drive();
    enter("WrongTrun");  // fails at 5 s
    world.advance(1);
    enter("NoParking");  // fails at 4 s, first
    world.advance(3.1);
    EXPECT_EQ(failedRule(), brokenRuleText("NoParking"));
    world.advance(1);
    EXPECT_EQ(failedRule(), brokenRuleText("NoParking")) << "a later failure leaves the open panel alone";

    // The panel has to be closed before a new failure can put its own rule on it.
    manager().LevelFail();
    enter("NoHorn");
    world.advance(5.1);
    EXPECT_EQ(failedRule(), brokenRuleText("NoHorn"))
        << "closed and opened again, the panel names the new one";
}
}  // namespace
}  // namespace gameplay::testing
