// The gaze event system: the dwell's timing frame by frame, moving between items, the trigger, the
// cross-hair's fill and cursor, one system at a time, and items that go away.
#include <cmath>

#include "engine/core/runtime.hpp"
#include "tests/gaze/gaze_fixture.hpp"

namespace GazeInput::test {
namespace {

using E = EventLog::Entry;
using C = VREventSystem::CrosshairType;

// At 64 frames a second lookTime counts from frame 2, so in frame 66 it is 64/64 = 1 and merely
// equals clickDelay; frame 67 is the first to exceed it and shows the fill. The click needs more
// than 2 s in the same way: frame 130 has exactly 128/64 = 2, and frame 131 starts the sequence.
TEST_F(GazeRig, ADwellSelectsFromTheSecondFrameAndClicksWithFourEventsOnFourFrames) {
    EventLog& button = target("Button", {0, 0, 3});
    VREventSystem& gaze = makeSystem();

    world.frames(1);
    EXPECT_TRUE(button.entries.empty()) << "the first frame on an item only makes it the last item";
    world.frames(65);
    EXPECT_EQ(button.firstFrame(PointerEvent::Select), 2);
    EXPECT_EQ(button.count(PointerEvent::Select), 65) << "one select a frame";
    EXPECT_FALSE(gaze.crosshairFillObj->activeSelf()) << "the fill waits out clickDelay";
    world.frames(1);
    EXPECT_TRUE(gaze.crosshairFillObj->activeSelf()) << "frame 67: the fill shows";
    EXPECT_EQ(gaze.crosshairAnimator->currentState(), VREventSystem::kGrowState);

    world.frames(68);  // to frame 135
    // Frame 131 still selects: the countdown that starts the sequence runs before that frame's select.
    std::vector<E> expected = {{PointerEvent::Select, 130},    {PointerEvent::Select, 131},
                               {PointerEvent::Deselect, 131},  {PointerEvent::PointerDown, 132},
                               {PointerEvent::PointerUp, 133}, {PointerEvent::PointerClick, 134},
                               {PointerEvent::Deselect, 134},  {PointerEvent::Select, 135}};
    // The sequence spends a frame on each step: Deselect in 131, down in 132, up in 133 and click
    // in 134. The second Deselect shares the click's frame, and hovering resumes in 135.
    EXPECT_EQ(button.since(130), expected);
    EXPECT_FLOAT_EQ(gaze.lookTime, kStep) << "the countdown starts again from 0";
    EXPECT_FALSE(gaze.clicking);
}

// In the frame the gaze moves, only the item left behind hears of it. The new one becomes the last
// item and gets its Select a frame later, the same rule as for the very first item.
TEST_F(GazeRig, FromOneItemToTheNextTheFirstIsDeselectedAndTheNextSelectedAFrameLater) {
    EventLog& a = target("A", {-0.6f, 0, 3});
    EventLog& b = target("B", {0.6f, 0, 3});
    VREventSystem& gaze = makeSystem();
    lookAt({-0.6f, 0, 3});
    world.frames(10);
    lookAt({0.6f, 0, 3});
    world.frames(1);
    const std::int64_t moved = frame();
    EXPECT_EQ(a.since(moved), (std::vector<E>{{PointerEvent::Deselect, moved}}));
    EXPECT_TRUE(b.entries.empty());
    // The time spent on the first item must not count towards a click on the second.
    EXPECT_FLOAT_EQ(gaze.lookTime, 0);
    world.frames(1);
    EXPECT_EQ(b.entries, (std::vector<E>{{PointerEvent::Select, moved + 1}}));

    lookAt({0, 5, 3});
    world.frames(1);
    // Unlike a move to another item, there is no second step: the Deselect comes in the frame the
    // ray misses.
    EXPECT_EQ(b.entries.back(), (E{PointerEvent::Deselect, frame()})) << "a gaze into nothing deselects";
    EXPECT_FALSE(gaze.CurrentInteractible());
}

TEST(GazeTrigger, WithoutAutoClickTheTriggerOrThePrimaryButtonStartsTheSequenceAtOnce) {
    // Each pass builds its own scene, so frame numbers start from 1 and a press from the first
    // pass cannot reach the second.
    for (bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "primary button" : "cardboard trigger");
        GazeScene rig;
        EventLog& box = rig.target("Box", {0, 0, 3});
        VREventSystem& gaze = rig.makeSystem([](VREventSystem& s) { s.autoClick = false; });
        rig.world.frames(1);
        EXPECT_TRUE(box.entries.empty());
        if (byButton)
            rig.world.input().pushMouseButton(0, true);
        else
            gaze.cardboardTrigger = true;
        rig.world.frames(4);
        // Frame 2 would have brought the first Select, but the press starts the sequence before
        // it, so the list opens with Deselect. From there the spacing is that of a dwell click.
        EXPECT_EQ(box.since(2), (std::vector<E>{{PointerEvent::Deselect, 2},
                                                {PointerEvent::PointerDown, 3},
                                                {PointerEvent::PointerUp, 4},
                                                {PointerEvent::PointerClick, 5},
                                                {PointerEvent::Deselect, 5}}));
    }
}

TEST_F(GazeRig, ASecondSystemDisablesItselfAndANewSceneTakesOver) {
    VREventSystem& first = makeSystem();
    // The second system gives way while it is being made, before any frame runs, so the first
    // stays current throughout.
    VREventSystem& second = makeSystem();
    EXPECT_TRUE(first.enabled());
    EXPECT_FALSE(second.enabled());
    EXPECT_EQ(VREventSystem::GetCurrent(), &first);
    EXPECT_TRUE(world.logged("disables itself"));
    world.frames(1);
    EXPECT_EQ(world.scene().findGameObjectsWithTag(VREventSystem::kCursorTag).size(), 1u)
        << "only the active system builds a cross-hair";

    // With the current system destroyed the place is free again, and the next one made may claim
    // it.
    engine::destroyImmediate(first.gameObject());
    VREventSystem& next = makeSystem();
    EXPECT_TRUE(next.enabled()) << "a destroyed system counts as none";
    EXPECT_EQ(VREventSystem::GetCurrent(), &next);
    next.DisableEvents();
    EXPECT_FALSE(next.enabled());
}

TEST_F(GazeRig, WithoutAMainCameraItSaysSoOnceAndStaysOff) {
    eye.setTag("Untagged");
    VREventSystem& gaze = makeSystem();
    // Three frames, so that a message repeated every frame would be counted more than once.
    world.frames(3);
    EXPECT_FALSE(gaze.enabled());
    int lines = 0;
    for (const std::string& line : world.logLines())
        lines += line.find("no main camera") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(GazeRig, TheSimpleFillShowsNothingUntilClickDelayAndIsFullWhenTheClickFires) {
    EventLog& button = target("Button", {0, 0, 3});
    VREventSystem& gaze = makeSystem([](VREventSystem& s) { s.fillAnimation = C::Simple; });
    world.frames(66);
    ASSERT_TRUE(gaze._imageFill);
    // The Simple style sets the fill amount from lookTime in code, so its tests read the image and
    // not an animation state.
    EXPECT_FALSE(gaze.fillAnimator) << "the Simple template has no animator";
    EXPECT_FLOAT_EQ(gaze._imageFill->fillAmount(), 0);
    EXPECT_TRUE(gaze.crosshairFillObj->activeSelf()) << "the Simple fill stays shown";
    world.frames(1);
    // The fill follows the time beyond clickDelay: one step over the delay gives one step of fill,
    // and 1 s over it gives a full ring.
    EXPECT_FLOAT_EQ(gaze._imageFill->fillAmount(), kStep);
    world.frames(63);
    EXPECT_EQ(button.count(PointerEvent::PointerClick), 0);
    world.frames(1);  // frame 131: the click sequence starts
    EXPECT_FLOAT_EQ(gaze._imageFill->fillAmount(), 1);
    EXPECT_TRUE(gaze.clicking);
}

TEST(GazeTimes, ZeroTimesStopTheAnimationsFillTheSimpleFillAndStillClick) {
    struct Case {
        float clickDelay, autoClickTime;
        float fillSpeed, growSpeed;
    };
    // A time of zero must give an animation speed of 0 and not a division by zero: no clickDelay
    // stops the grow animation, no autoClickTime stops the fill.
    for (Case c : {Case{0, 1, 2, 0}, Case{1, 0, 0, 1}, Case{0, 0, 0, 0}}) {
        for (C style : {C::Radial, C::Simple}) {
            SCOPED_TRACE(::testing::Message() << "clickDelay " << c.clickDelay << ", autoClickTime "
                                              << c.autoClickTime << ", style " << static_cast<int>(style));
            GazeScene rig;
            EventLog& box = rig.target("Box", {0, 0, 3});
            VREventSystem& gaze = rig.makeSystem([&](VREventSystem& s) {
                s.clickDelay = c.clickDelay;
                s.autoClickTime = c.autoClickTime;
                s.fillAnimation = style;
            });
            // Two frames to reach the first Select, 64 for every second of waiting, and 5 more for
            // the click sequence. With times 0 and 1 that is 71 frames: enough for one click, too
            // few for a second.
            rig.world.frames(2 + static_cast<int>(64 * (c.clickDelay + c.autoClickTime)) + 5);
            EXPECT_EQ(box.count(PointerEvent::PointerClick), 1);
            EXPECT_FLOAT_EQ(gaze.crosshairAnimator->speed, c.growSpeed);
            if (style == C::Radial) {
                EXPECT_FLOAT_EQ(gaze.fillAnimator->speed, c.fillSpeed);
            } else if (c.autoClickTime == 0) {
                // With no time to fill in, the ring counts as full; dividing by the zero time
                // would leave no usable amount.
                EXPECT_FLOAT_EQ(gaze._imageFill->fillAmount(), 1);
            }
            EXPECT_TRUE(std::isfinite(gaze.lookTime));
        }
    }
}

TEST_F(GazeRig, AnItemDestroyedByItsOwnClickGetsNothingMoreAndTheGazeMovesOn) {
    // A Ref, because the item dies in this test: it turns false once the object is gone, where a
    // plain reference would dangle.
    engine::Ref<EventLog> button = target("Button", {0, 0, 3});
    EventLog& wall = target("Wall", {0, 0, 6});
    // The item goes away inside its own click handler, in the middle of the sequence, so the
    // Deselect that normally follows in the same frame has no receiver.
    button->onClick = [](EventLog& self) { engine::destroyImmediate(self.gameObject()); };
    VREventSystem& gaze = makeSystem();
    world.frames(134);
    EXPECT_FALSE(button) << "clicked in frame 134 and gone";
    EXPECT_FALSE(gaze._CurrentInteractible);
    EXPECT_FALSE(gaze._LastInteractible);
    EXPECT_FALSE(gaze.clicking);
    // The wall becomes the last item in frame 135 and is selected in 136.
    world.frames(2);
    EXPECT_EQ(wall.entries, (std::vector<E>{{PointerEvent::Select, 136}})) << "the item behind takes over";
    for (const std::string& line : world.logLines()) EXPECT_EQ(line.find("error"), std::string::npos) << line;
}

TEST_F(GazeRig, TheCursorSitsOnTheItemScaledByItsDistanceAndKeepsAnInverse) {
    target("Button", {0, 0, 4});
    VREventSystem& gaze = makeSystem();
    world.frames(1);
    engine::Transform& cursor = gaze.cursor->transform();
    EXPECT_NEAR(cursor.position().z, 3.5f, 1e-4f) << "on the box's front face";
    // The scale is 4, matching the z of the button's centre, although the cursor itself sits at
    // 3.5 on its front face.
    EXPECT_FLOAT_EQ(cursor.localScale().x, 4);
    EXPECT_FLOAT_EQ(cursor.localScale().y, 4);
    // A z scale of 0 would flatten the cursor and leave its matrix without an inverse, so mapping
    // a world point into it would fail.
    EXPECT_GT(cursor.localScale().z, 0);
    engine::Transform& reticle = cursor.getChild(0);
    EXPECT_TRUE(reticle.inverseTransformPoint({0, 0, 3.5f}).isFinite())
        << "the cursor's canvases can still map world points into themselves";

    lookAt({0, 5, 4});
    world.frames(1);
    // With nothing hit the cursor returns to its resting place, 1 in front of its parent at normal
    // size.
    EXPECT_EQ(cursor.localPosition(), (Vector3{0, 0, 1}));
    EXPECT_EQ(cursor.localScale(), Vector3::one());
    EXPECT_TRUE(gaze.cursor->activeSelf()) << "classicCursor keeps it shown";
    gaze.classicCursor = false;
    world.frames(1);
    EXPECT_FALSE(gaze.cursor->activeSelf());
}

TEST_F(GazeRig, ASystemSwitchedOffInTheMiddleOfAClickHoversAgainWhenBackOn) {
    EventLog& button = target("Button", {0, 0, 3});
    VREventSystem& gaze = makeSystem([](VREventSystem& s) { s.autoClick = false; });
    world.frames(2);
    // Starts the sequence by hand; the one frame that follows leaves it part way through, before
    // its click.
    gaze.HandleClick();
    world.frames(1);
    gaze.setEnabled(false);
    // More frames than the rest of the sequence needs, so a click that was still pending would
    // have arrived.
    world.frames(5);
    EXPECT_EQ(button.count(PointerEvent::PointerClick), 0) << "the cut sequence does not go on";
    gaze.setEnabled(true);
    EXPECT_FALSE(gaze.clicking);
    // Hovering begins from the start: one frame to note the item, the next to select it.
    world.frames(2);
    EXPECT_EQ(button.entries.back().kind, PointerEvent::Select);

    gaze.gameObject().setActive(false);
    // If this set clicking with no sequence running to clear it, the system would be stuck in a
    // click when switched on again.
    gaze.HandleClick();
    EXPECT_FALSE(gaze.clicking) << "an inactive system cannot run a sequence, so none is pending";
}

}  // namespace
}  // namespace GazeInput::test
