// Went-down / held / went-up per frame for keys, buttons and fingers, and the mouse axes.
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/testing/world.hpp"

namespace engine::testing {
namespace {

TEST(InputState, KeysAndButtonsReportTheFrameTheyChanged) {
    World world;
    world.input().pushKey(KeyCode::Up, true);
    world.frames(1);
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Up));
    EXPECT_TRUE(Input::getKey(KeyCode::Up));
    world.frames(1);
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Up));
    EXPECT_TRUE(Input::getKey(KeyCode::Up));
    world.input().pushKey(KeyCode::Up, false);
    world.input().pushMouseButton(1, true);
    world.frames(1);
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Up));
    EXPECT_FALSE(Input::getKey(KeyCode::Up));
    EXPECT_TRUE(Input::getMouseButtonDown(1));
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
    world.input().pushMouseMove({100, 100});
    world.frames(1);
    world.input().pushMouseMove({130, 90});
    world.input().pushScroll(2);
    world.frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.2f);
    world.frames(1);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.0f);
}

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
    EXPECT_EQ(Input::getTouch(0).fingerId, 9);
    EXPECT_EQ(Input::getTouch(5).fingerId, 0) << "out of range reads as none";
}

}  // namespace
}  // namespace engine::testing
