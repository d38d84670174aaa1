// The animator: states play on scaled time times the speed, play() switches, and scene files describe states.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim_types.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/time.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::testing {
namespace {

// Plays an Animator in a test World and checks its current state, its normalized time and the
// properties its tracks write. The tests either build a sign object through the fixture's make()
// or load scene text, then move the clock with advance() or frames() and read the results back.
// The two shared states drive different properties, scale and rotation, so a test can tell which
// of them has been writing.
constexpr float kTolerance = 1e-3f;

// Scale runs from 1 to 3 in one second, so x is 1 + 2 * normalized time: 2 at the halfway point.
// It does not loop.
AnimatorState grow() {
    AnimatorState s;
    s.name = "Grow";
    s.duration = 1;
    s.scale = {true, Vector3::one(), {3, 3, 3}};
    return s;
}

// Turns 90 degrees about y every two seconds, then begins again from 0.
AnimatorState spin() {
    AnimatorState s;
    s.name = "Spin";
    s.duration = 2;
    s.loop = true;
    s.rotation = {true, Vector3::zero(), {0, 90, 0}};
    return s;
}

class AnimatorTest : public ::testing::Test {
protected:
    // The scene text below names Image and Animator as strings, so both sets of types must be
    // registered before a load.
    AnimatorTest() {
        registerUiTypes();
        registerAnimTypes();
    }
    Animator& make(std::string defaultState = "") {
        auto& animator = world.create("Sign").addComponent<Animator>();
        animator.states = {grow(), spin()};
        // Set after addComponent() has returned, so the tests depend on the start state not being
        // fixed before then.
        animator.defaultState = std::move(defaultState);
        return animator;
    }
    World world;
};

TEST_F(AnimatorTest, SpeedZeroFreezesTheStateAndPlaySwitchesFromItsStart) {
    Animator& animator = make();
    world.advance(0.5);
    EXPECT_EQ(animator.currentState(), "Grow") << "no default state: the first one plays";
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, kTolerance);
    EXPECT_NEAR(animator.transform().localScale().x, 2, kTolerance);

    animator.setSpeed(0);
    world.advance(1);
    EXPECT_EQ(animator.currentState(), "Grow");
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, kTolerance) << "frozen";
    EXPECT_NEAR(animator.transform().localScale().x, 2, kTolerance);

    animator.play("Spin");
    EXPECT_EQ(animator.currentState(), "Spin");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    world.advance(1);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0) << "still frozen after switching";
    animator.setSpeed(2);
    world.advance(1.25);  // 2.5 s of state time into a 2 s loop
    // 1.25 s at speed 2 is 2.5 s; one loop takes 2 s and the remaining 0.5 s is a quarter of the
    // state, hence also a quarter of 90 degrees, 22.5.
    EXPECT_NEAR(animator.normalizedTime(), 0.25f, kTolerance);
    EXPECT_NEAR(animator.transform().localEulerAngles().y, 22.5f, 0.01f);
    EXPECT_NEAR(animator.transform().localScale().x, 2, kTolerance) << "the old state's track is left alone";
}

TEST_F(AnimatorTest, RunsOnScaledTimeAndAStatePlayedOnceHoldsItsEnd) {
    Animator& animator = make("Grow");
    // The time scale is static, not part of this animator: one second at 0.5 moves the state by
    // half a second.
    Time::setTimeScale(0.5f);
    world.advance(1);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, kTolerance);
    Time::setTimeScale(1);
    // This would bring the state to 3.5 s, far past its one-second length, so the time has to stop
    // at 1.
    world.advance(3);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 1);
    EXPECT_FLOAT_EQ(animator.transform().localScale().x, 3);
    animator.setSpeed(-1);
    world.advance(0.25);
    // Going back 0.25 s gives 0.75 at once, which shows that time spent past the end is not stored
    // up; counted back from 3.5 s it would still read 1.
    EXPECT_NEAR(animator.normalizedTime(), 0.75f, kTolerance) << "negative speed plays backwards";
}

TEST_F(AnimatorTest, ShownAgainItStartsOverFromItsDefaultState) {
    Animator& animator = make("Grow");
    world.advance(0.5);
    animator.play("Spin");
    world.advance(0.5);
    animator.gameObject().setActive(false);
    world.advance(0.5);
    animator.gameObject().setActive(true);
    // Checked before any frame has run, so the restart must come from the activation itself and
    // not from the next update.
    EXPECT_EQ(animator.currentState(), "Grow");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    world.advance(0.25);
    EXPECT_NEAR(animator.normalizedTime(), 0.25f, kTolerance);
    animator.setEnabled(false);
    // No frame passes between the two calls, yet the time drops from 0.25 to 0.
    animator.setEnabled(true);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0) << "re-enabling starts it over too";
}

TEST_F(AnimatorTest, MisuseIsALogLineAndChangesNothing) {
    Animator& animator = make("Spin");
    // Lets the default state begin, so there is a current state that the bad name could disturb.
    world.frames(1);
    animator.play("Spinn");
    EXPECT_EQ(animator.currentState(), "Spin");
    EXPECT_TRUE(world.logged("has no state \"Spinn\""));
    animator.setSpeed(std::nanf(""));
    EXPECT_FLOAT_EQ(animator.speed, 1);

    AnimatorState tint;
    tint.name = "Tint";
    tint.color = {true, Color::white(), Color::red()};
    animator.states.push_back(tint);
    animator.play("Tint");
    // Three frames give the missing Graphic three chances to be reported; only one line may
    // result.
    world.frames(3);
    int errors = 0;
    // The comparison adds 1 for a line that contains the text and 0 otherwise.
    for (const std::string& line : world.logLines()) errors += line.find("has none") != std::string::npos;
    EXPECT_EQ(errors, 1) << "a colour track on an object without a Graphic is reported once";
}

TEST_F(AnimatorTest, SceneFileStatesDriveTheGraphicColourAndTheImageFill) {
    ASSERT_TRUE(world.loadSceneText(R"({"objects": [{"name": "Bar", "components": [
      {"type": "Image"},
      {"type": "Animator", "defaultState": "Charge", "speed": 2, "states": [
        {"name": "Idle", "duration": 1},
        {"name": "Charge", "duration": 1, "loop": true,
         "color": {"from": [0, 0, 0, 1], "to": [1, 0, 0, 1]}, "fill": {"from": 0, "to": 1}}]}]}]})"));
    GameObject* bar = world.scene().find("Bar");
    auto* image = bar->getComponent<Image>();
    world.advance(0.25);
    EXPECT_EQ(bar->getComponent<Animator>()->currentState(), "Charge");
    // 0.25 s at speed 2 is half of the one-second state, so fill and red are both halfway from 0
    // to 1.
    EXPECT_NEAR(image->fillAmount(), 0.5f, kTolerance);
    EXPECT_NEAR(image->color.r, 0.5f, kTolerance);

    // Empties the log so that the match below can only come from the second load.
    world.clearLog();
    EXPECT_FALSE(world.loadSceneText(R"({"objects": [{"name": "Bar", "components": [
      {"type": "Animator", "states": [{"name": "Idle", "scael": {"from": [1, 1, 1], "to": [2, 2, 2]}}]}]}]})"));
    EXPECT_TRUE(world.logged("no \"scael\""));
    EXPECT_NE(world.scene().find("Bar"), nullptr) << "the running scene stays";
}

}  // namespace
}  // namespace engine::testing
