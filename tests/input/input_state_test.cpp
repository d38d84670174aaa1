// Went-down / held / went-up per frame for keys, buttons and fingers, the first finger as the primary
// button, typed and composed text, and the mouse axes.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/testing/world.hpp"

namespace engine::testing {
namespace {

// Pushes raw events into the world's input and reads them back after a frame; nothing pushed shows
// up in the key, button, axis or finger queries until world.frames() has run. Down and up answers
// hold for the frame of the change, while held ones last until the release. Here a repeated down
// is no new press, but an up followed by a down within one frame is. Later tests apply the same
// push, frame, read pattern to axes, fingers and text.
TEST(InputState, KeysAndButtonsReportTheFrameTheyChanged) {
    World world;
    world.input().pushKey(KeyCode::Up, true);
    world.frames(1);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Up));
    EXPECT_TRUE(Input::getKey(KeyCode::Up));
    world.input().pushKey(KeyCode::Up, true);  // the keyboard's repeat while the key is held
    world.input().pushMouseButton(1, true);
    world.frames(1);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Up));
    EXPECT_TRUE(Input::getKey(KeyCode::Up));
    EXPECT_TRUE(Input::getMouseButtonDown(1));
    world.input().pushMouseButton(1, true);
    world.frames(1);
    EXPECT_FALSE(Input::getMouseButtonDown(1)) << "a second down while held is no new press";
    world.input().pushMouseButton(1, false);
    world.input().pushKey(KeyCode::Up, false);
    world.input().pushMouseButton(1, true);
    world.frames(1);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Up));
    EXPECT_FALSE(Input::getKey(KeyCode::Up));
    EXPECT_TRUE(Input::getMouseButtonDown(1)) << "let go and pressed again within the frame";
    EXPECT_FALSE(Input::getMouseButton(7)) << "an unknown button reads as up";
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Mouse1)) << "the mouse-button keys read the buttons";
    EXPECT_FALSE(Input::getKey(KeyCode::Mouse0));
    world.input().pushMouseButton(1, false);
    world.frames(1);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Mouse1));
    EXPECT_FALSE(Input::getKey(KeyCode::Mouse1));
}

TEST(InputState, MouseAxesScaleThisFramesMovementAndWheel) {
    World world;
    // Gives the pointer a known position in a frame of its own, so that the next move is exactly
    // 30 right and 10 down from it.
    world.input().pushMouseMove({100, 100});
    world.frames(1);
    world.input().pushMouseMove({130, 90});
    world.input().pushScroll(1.5f);
    world.input().pushScroll(0.5f);
    world.frames(1);
    // Movement and wheel are scaled by 0.1: 30 becomes 3 and -10 becomes -1. The two wheel events
    // of the frame add up first, 1.5 + 0.5 = 2, which gives 0.2.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.2f);
    world.frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.0f);
}

// A finger keeps its first phase within a frame but takes the latest position. Without an event in
// a frame it turns Stationary, and after Ended it stays listed for that one frame, so that the
// lift can be seen.
TEST(InputState, FingersGoThroughTheirPhasesAndLeaveAfterLifting) {
    World world;
    world.input().pushTouch(7, {10, 20}, TouchPhase::Began);
    world.input().pushTouch(7, {12, 20}, TouchPhase::Moved);  // same frame: still reported as Began
    world.frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::getTouch(0).position, (Vector2{12, 20}));
    world.input().pushTouch(9, {50, 50}, TouchPhase::Began);
    world.frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::getTouch(1).fingerId, 9);
    world.input().pushTouch(7, {15, 25}, TouchPhase::Ended);
    world.frames(1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    world.frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // Finger 9 has moved from index 1 to 0 now that finger 7 is gone, so an index does not
    // identify a finger across frames; fingerId does.
    EXPECT_EQ(Input::getTouch(0).fingerId, 9);
    EXPECT_EQ(Input::getTouch(1).fingerId, 0) << "out of range reads as none";
    EXPECT_EQ(Input::getTouch(5).fingerId, 0);
    world.input().pushTouch(4, {1, 1}, TouchPhase::Ended);
    world.frames(1);
    EXPECT_EQ(Input::touchCount(), 1) << "the end of a finger never seen adds none";
}

// Values outside the range are clamped: -2 on a stick reads as -1, while a trigger has no negative
// side, so -0.5 reads as 0 and 3 as 1.
TEST(InputState, SticksReadFromMinusOneToOneAndTriggersFromZero) {
    World world;
    world.input().pushGamepadAxis(GamepadAxis::LeftX, -2);
    world.input().pushGamepadAxis(GamepadAxis::RightTrigger, -0.5f);
    world.input().pushGamepadAxis(GamepadAxis::LeftTrigger, 3);
    world.frames(1);
    EXPECT_FLOAT_EQ(Input::getGamepadAxis(GamepadAxis::LeftX), -1);
    EXPECT_FLOAT_EQ(Input::getGamepadAxis(GamepadAxis::RightTrigger), 0);
    EXPECT_FLOAT_EQ(Input::getGamepadAxis(GamepadAxis::LeftTrigger), 1);
}

// The finger that goes down first owns button 0 and the pointer until it lifts. Others can come
// and go meanwhile without moving the pointer or releasing the button, and one that goes down
// afterwards becomes the new owner with a fresh press.
TEST(InputState, TheFirstFingerDownHoldsThePrimaryButtonUntilItLifts) {
    World world;
    InputState& input = world.input();
    input.pushTouch(7, {10, 20}, TouchPhase::Began);
    world.frames(1);
    EXPECT_TRUE(input.buttonDown(0));
    EXPECT_EQ(input.mousePosition(), (Vector2{10, 20}));
    EXPECT_TRUE(input.mouseFromTouch());
    input.pushTouch(8, {300, 300}, TouchPhase::Began);
    input.pushTouch(7, {15, 20}, TouchPhase::Moved);
    world.frames(1);
    EXPECT_EQ(input.mousePosition(), (Vector2{15, 20})) << "the pointer follows the first finger only";
    input.pushTouch(8, {300, 300}, TouchPhase::Ended);
    world.frames(1);
    EXPECT_TRUE(input.button(0)) << "the second finger lifting does not release the first";
    input.pushTouch(7, {15, 25}, TouchPhase::Ended);
    world.frames(1);
    EXPECT_TRUE(input.buttonUp(0));
    input.pushTouch(8, {40, 40}, TouchPhase::Began);
    world.frames(1);
    EXPECT_TRUE(input.buttonDown(0)) << "with the first lifted, the next finger down is the primary one";
    input.pushTouch(8, {40, 40}, TouchPhase::Ended);
    world.frames(1);
    EXPECT_TRUE(input.mouseFromTouch()) << "the pointer still stands where the finger lifted";
    // Lifting the finger does not end the touch origin of the pointer; a real mouse movement does.
    input.pushMouseMove({500, 500});
    world.frames(1);
    EXPECT_FALSE(input.mouseFromTouch());
}

// Pieces of text pushed within a frame are joined in the order they came, and the next frame drops
// them. A composition stays until another push replaces it.
TEST(InputState, TypedTextLastsOneFrameAndACompositionUntilReplaced) {
    World world;
    InputState& input = world.input();
    input.pushText("é");
    input.pushText("a");
    input.pushComposition("か");
    // Unlike the pushed events, a request can be read back at once, without a frame in between,
    // and the next frame clears it, so whoever needs text input has to ask again in every frame.
    input.requestTextInput({1, 2, 3, 4});
    EXPECT_EQ(input.textInputRequest(), (Rect{1, 2, 3, 4}));
    world.frames(1);
    EXPECT_EQ(Input::typedText(), "éa");
    EXPECT_EQ(Input::compositionText(), "か");
    EXPECT_FALSE(input.textInputRequest()) << "a request holds for the frame it was made in";
    world.frames(1);
    EXPECT_EQ(Input::typedText(), "");
    EXPECT_EQ(Input::compositionText(), "か");
    input.pushComposition("");
    world.frames(1);
    EXPECT_EQ(Input::compositionText(), "");
}

}  // namespace
}  // namespace engine::testing
