// Tweens: timing by play mode, delay and easing; what each kind writes; and what the visual manager leaves
// behind once the animation is disabled.
#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_types.hpp"
#include "packages/tween/tween_animation.hpp"
#include "packages/tween/tween_types.hpp"
#include "packages/tween/tween_visual_manager.hpp"

namespace tween {
namespace {

using engine::GameObject;
using engine::Vector3;
using engine::testing::World;

// Exercises tweens by adding a component to an object in a headless world, advancing that world's
// clock and reading back the property the tween should have written. The shared move helper goes
// from 0 to 10 along x, so a position shows directly how far along the path the tween is. The
// later tests switch a tween or its object off and on, with and without a visual manager beside
// it, and check what is left at that moment. The last ones cover a time scale of zero and settings
// given by name in scene text.
constexpr float kTolerance = 1e-3f;

// GoogleTest builds a new fixture for each test, so no test sees objects left by another, while
// the two registration calls run again each time.
class TweenTest : public ::testing::Test {
protected:
    TweenTest() {
        engine::registerUiTypes();
        registerTweenTypes();
    }
    // A move of 0 -> 10 along x, so the x position reads as ten times the path fraction.
    TweenAnimation& makeMove(GameObject& go, float duration = 1) {
        // The fields are filled in after the component has been added, so the tests rely on the
        // tween reading them later, not while it is being added.
        auto& tween = go.addComponent<TweenAnimation>();
        tween.kind = TweenKind::Move;
        tween.from = {0, 0, 0};
        tween.to = {10, 0, 0};
        // Ease and play mode keep their defaults. Tests that expect 5 at half the duration
        // therefore also depend on the default ease being linear.
        tween.duration = duration;
        return tween;
    }
    World world;
};

TEST_F(TweenTest, FollowsItsPlayModeDelayAndEasing) {
    struct Case {
        const char* what;
        TweenPlayMode mode;
        Ease ease;
        float duration, delay;
        double at;
        float expectedX;
    };
    // Expected x is ten times the eased fraction. Loop at 1.25 s is a quarter into its second
    // pass, giving 2.5; ping-pong at 1.75 s is on its way back with 0.25 left, also 2.5. With a
    // delay of 0.5, time 1.0 counts as 0.5 and gives 5. InQuad at one half is 0.25, OutQuad 0.75.
    // A zero duration leaves no fraction to compute, so even a looping tween sits at its end.
    const Case cases[] = {
        {"linear at half the duration", TweenPlayMode::Once, Ease::Linear, 2, 0, 1.0, 5},
        {"once holds the end", TweenPlayMode::Once, Ease::Linear, 1, 0, 3.0, 10},
        {"within the delay it shows the start", TweenPlayMode::Once, Ease::Linear, 1, 0.5f, 0.4, 0},
        {"the delay shifts the timing", TweenPlayMode::Once, Ease::Linear, 1, 0.5f, 1.0, 5},
        {"loop wraps to the start", TweenPlayMode::Loop, Ease::Linear, 1, 0, 1.25, 2.5f},
        {"ping-pong comes back", TweenPlayMode::PingPong, Ease::Linear, 1, 0, 1.75, 2.5f},
        {"ping-pong goes out again", TweenPlayMode::PingPong, Ease::Linear, 1, 0, 2.25, 2.5f},
        {"ease in quad is slow at first", TweenPlayMode::Once, Ease::InQuad, 1, 0, 0.5, 2.5f},
        {"ease out quad is fast at first", TweenPlayMode::Once, Ease::OutQuad, 1, 0, 0.5, 7.5f},
        {"ease out back overshoots", TweenPlayMode::Once, Ease::OutBack, 1, 0, 0.75, 10.64f},
        {"ease out back ends on the end", TweenPlayMode::Once, Ease::OutBack, 1, 0, 2.0, 10},
        {"no duration: the end at once", TweenPlayMode::Loop, Ease::Linear, 0, 0, 0.1, 10},
    };
    for (const Case& c : cases) {
        // A world per case keeps the boxes and their elapsed times apart.
        World w;
        auto& tween = makeMove(w.create("Box"), c.duration);
        tween.playMode = c.mode;
        tween.ease = c.ease;
        tween.delay = c.delay;
        w.advance(c.at);
        // The tolerance is wider than kTolerance because the overshoot value in the table is
        // rounded to two decimals.
        EXPECT_NEAR(tween.transform().localPosition().x, c.expectedX, 0.01f) << c.what;
    }
}

TEST_F(TweenTest, EachKindWritesItsOwnTarget) {
    GameObject& canvasItem = world.create("Panel");
    auto& rect = canvasItem.addComponent<engine::RectTransform>();
    // The RectTransform is already there when the tween is added, and the move has to go to
    // anchoredPosition instead of the local position.
    makeMove(canvasItem);

    GameObject& crate = world.create("Crate");
    auto& scale = crate.addComponent<TweenAnimation>();
    scale.kind = TweenKind::Scale;
    scale.from = {1, 1, 1};
    scale.to = {3, 1, 1};

    GameObject& wheel = world.create("Wheel");
    auto& turn = wheel.addComponent<TweenAnimation>();
    turn.kind = TweenKind::Rotate;
    // Only the end is set. Reading 45 degrees halfway shows that the start defaults to zero.
    turn.to = {0, 90, 0};

    GameObject& menu = world.create("Menu");  // no Graphic of its own: its children fade
    GameObject& title = world.create("Title", &menu.transform());
    auto& titleImage = title.addComponent<engine::Image>();
    GameObject& hint = world.create("Hint", &menu.transform());
    // Deactivated before the fade is added, so the tween has to look for graphics among inactive
    // children too.
    hint.setActive(false);
    auto& hintImage = hint.addComponent<engine::Image>();
    auto& fade = menu.addComponent<TweenAnimation>();
    fade.kind = TweenKind::Fade;

    // The scale, turn and fade tweens never set a duration, so the halfway values below also pin
    // its default at one second.
    world.advance(0.5);
    EXPECT_NEAR(rect.anchoredPosition.x, 5, kTolerance);
    EXPECT_EQ(canvasItem.transform().localPosition(), Vector3::zero()) << "a UI element moves by its anchors";
    EXPECT_NEAR(crate.transform().localScale().x, 2, kTolerance);
    EXPECT_NEAR(wheel.transform().localEulerAngles().y, 45, 0.01f);
    EXPECT_NEAR(titleImage.color.a, 0.5f, kTolerance);
    EXPECT_NEAR(hintImage.color.a, 0.5f, kTolerance) << "a hidden child fades with the rest";
}

TEST_F(TweenTest, DisablingStopsItAndEnablingStartsOver) {
    auto& tween = makeMove(world.create("Box"), 2);
    world.advance(0.5);
    tween.setEnabled(false);
    world.advance(1);
    // Half a second of a two second move is a quarter of the path, so 2.5. The further second
    // spent disabled must not add to it.
    EXPECT_NEAR(tween.transform().localPosition().x, 2.5f, kTolerance)
        << "no manager: it keeps the last frame";
    tween.setEnabled(true);
    // No frame runs between enabling and this check, so the start value has to be written inside
    // setEnabled itself.
    EXPECT_FLOAT_EQ(tween.transform().localPosition().x, 0) << "enabling shows the start at once";
    int completions = 0;
    tween.onComplete.addListener(tween, [&](const engine::MethodArg&) { ++completions; });
    world.advance(1);
    // One second of two gives 5. Had the tween resumed from its earlier half second, it would read
    // 7.5.
    EXPECT_NEAR(tween.transform().localPosition().x, 5, kTolerance);
    world.advance(2);
    EXPECT_TRUE(tween.finished());
    // Three seconds have passed since the restart, one more than the duration, so frames after the
    // end must not report completion again.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TheVisualManagerDecidesWhatADisabledAnimationLeaves) {
    struct Case {
        TweenDisableAction action;
        bool byDeactivating;
        float expectedX, expectedAlpha;
    };
    // Every case stops halfway, at x = 5 and full alpha. Reset puts only the position back to 0;
    // Hide leaves the position and takes the alpha to 0.
    for (const Case& c :
         {Case{TweenDisableAction::Keep, false, 5, 1}, Case{TweenDisableAction::Reset, false, 0, 1},
          Case{TweenDisableAction::Reset, true, 0, 1}, Case{TweenDisableAction::Hide, false, 5, 0},
          Case{TweenDisableAction::Hide, true, 5, 0}}) {
        World w;
        GameObject& button = w.create("Button");
        auto& image = button.addComponent<engine::Image>();  // with the RectTransform it requires
        auto& tween = makeMove(button, 2);
        button.addComponent<TweenVisualManager>().whenDisabled = c.action;
        w.advance(1);
        // Deactivating the object takes the manager down together with the tween, and its action
        // still has to be carried out.
        if (c.byDeactivating)
            button.setActive(false);
        else
            tween.setEnabled(false);
        const std::string what = engine::FieldCodec<TweenDisableAction>::show(c.action) +
                                 (c.byDeactivating ? " (deactivated)" : "");
        // Bound by reference, so the check after enabling again reads the current value, not a
        // copy from before.
        const auto& position = button.getComponent<engine::RectTransform>()->anchoredPosition;
        EXPECT_NEAR(position.x, c.expectedX, kTolerance) << what;
        EXPECT_FLOAT_EQ(image.color.a, c.expectedAlpha) << what;
        if (c.byDeactivating)
            button.setActive(true);
        else
            tween.setEnabled(true);
        EXPECT_FLOAT_EQ(image.color.a, 1) << what << ": enabling again gives back what hiding took";
        EXPECT_FLOAT_EQ(position.x, 0) << what;
    }
}

TEST_F(TweenTest, HidingAnObjectWithoutGraphicsShrinksItToNothingUntilItPlaysAgain) {
    GameObject& sign = world.create("Sign");
    // A scale other than one shows that the object's own scale is given back, not a default. The
    // tween itself only moves the object, so a change of scale can come only from the manager.
    sign.transform().setLocalScale({2, 2, 2});
    auto& tween = makeMove(sign);
    sign.addComponent<TweenVisualManager>().whenDisabled = TweenDisableAction::Hide;
    world.advance(0.5);
    tween.setEnabled(false);
    EXPECT_EQ(sign.transform().localScale(), Vector3::zero());
    tween.setEnabled(true);
    EXPECT_EQ(sign.transform().localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, ADisabledVisualManagerLeavesTheLastFrame) {
    GameObject& sign = world.create("Sign");
    sign.transform().setLocalScale({2, 2, 2});
    auto& tween = makeMove(sign);
    auto& manager = sign.addComponent<TweenVisualManager>();
    manager.whenDisabled = TweenDisableAction::Hide;
    world.advance(0.5);
    // The manager must go first. With the two calls swapped it would still be active when the
    // tween stops, and would shrink the sign to zero.
    manager.setEnabled(false);
    tween.setEnabled(false);
    EXPECT_EQ(sign.transform().localScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, UnscaledTweensPlayWhileTheGameIsPaused) {
    auto& paused = makeMove(world.create("Pause"));
    auto& menu = makeMove(world.create("Menu"));
    menu.unscaledTime = true;
    // Scaled time now stands still while advance still supplies half a second of unscaled time,
    // which only the second tween follows.
    engine::Time::setTimeScale(0);
    world.advance(0.5);
    EXPECT_FLOAT_EQ(paused.transform().localPosition().x, 0);
    EXPECT_NEAR(menu.transform().localPosition().x, 5, kTolerance);
}

TEST_F(TweenTest, ASceneFileNamesKindsModesAndEasesByName) {
    ASSERT_TRUE(world.loadSceneText(R"({"objects": [{"name": "Logo", "components": [
      {"type": "TweenAnimation", "kind": "Scale", "from": [0, 0, 0], "to": [1, 1, 1], "duration": 1,
       "ease": "InQuad", "playMode": "PingPong"},
      {"type": "TweenVisualManager", "whenDisabled": "Reset"}]}]})"));
    GameObject* logo = world.scene().find("Logo");
    world.advance(1.5);
    // At 1.5 s the ping-pong is halfway back, and InQuad of 0.5 is 0.25. Mirroring the eased value
    // instead would give 0.75, so this also fixes the order: fold the time first, then ease it.
    EXPECT_NEAR(logo->transform().localScale().y, 0.25f, kTolerance);
    // An ease name that is not known has to fail the whole load instead of falling back to a
    // default.
    EXPECT_FALSE(world.loadSceneText(R"({"objects": [{"name": "Logo", "components": [
      {"type": "TweenAnimation", "ease": "Bouncy"}]}]})"));
}

}  // namespace
}  // namespace tween
