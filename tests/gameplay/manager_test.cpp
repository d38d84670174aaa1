// The game manager's set-up per stored mode, the level advance and coin rules, and the panels' labels.
#include <climits>

#include "engine/core/time.hpp"
#include "gameplay/progress_keys.hpp"
#include "gameplay_fixture.hpp"

namespace gameplay::testing {
namespace {

using ManagerTest = GameplayTest;

// No scene is needed, only a world whose store holds the mode. An unwritten ModeNo counts as 0,
// and the number is appended in full, so mode 12 gives SelectedLevel12.
TEST(LevelKey, IsSelectedLevelFollowedByTheStoredMode) {
    engine::testing::World world;
    EXPECT_EQ(currentLevelKey(), "SelectedLevel0") << "ModeNo never written";
    world.store().setInt("ModeNo", 3);
    EXPECT_EQ(currentLevelKey(), "SelectedLevel3");
    world.store().setInt("ModeNo", 12);
    EXPECT_EQ(currentLevelKey(), "SelectedLevel12");
}

// The second case lands exactly on INT_MAX; the third would go 400 past it and is held there.
// Plain int addition would overflow, which is undefined in C++.
TEST(Coins, AddSaturatesAtTheLargestValue) {
    EXPECT_EQ(addSaturated(0, 500), 500);
    EXPECT_EQ(addSaturated(INT_MAX - 500, 500), INT_MAX);
    EXPECT_EQ(addSaturated(INT_MAX - 100, 500), INT_MAX);
    EXPECT_EQ(addSaturated(INT_MAX, 500), INT_MAX);
}

// The stored level counts from zero and the title from one: 1 serves Levels/Test2 under the title
// "Test 2". The car is put at the start marker of the same index, Start2 at x 50, and takes over
// its 90 degree turn as well.
TEST_F(ManagerTest, LevelModeServesTheStoredTest) {
    world.store().setInt("ModeNo", 1);
    world.store().setInt("SelectedLevel1", 1);
    startScene();
    EXPECT_EQ(manager().checkLevel, 1);
    EXPECT_EQ(label("Canvas/Title"), "Test 2");
    EXPECT_TRUE(shown("Levels/Test2"));
    EXPECT_FALSE(shown("Levels/Test1"));
    EXPECT_FALSE(shown("Levels/Test3"));
    engine::Vector3 at = object("Car").transform().position();
    EXPECT_NEAR(at.x, 50, 1e-3);
    EXPECT_NEAR(object("Car").transform().eulerAngles().y, 90, 1e-2);
    // The second of three tests still has one after it, so the button stays.
    EXPECT_TRUE(object("Canvas/Complete/Next").activeSelf());
}

// With three tests the last index is 2, so a stored 5 is served as index 2, titled "Test 3". Only
// the choice is limited; the 5 stays in the store.
TEST_F(ManagerTest, PastTheLastTestServesTheLastWithOneWarningAndNoNextButton) {
    world.store().setInt("ModeNo", 1);
    world.store().setInt("SelectedLevel1", 5);
    startScene();
    EXPECT_EQ(label("Canvas/Title"), "Test 3");
    EXPECT_TRUE(shown("Levels/Test3"));
    EXPECT_FALSE(object("Canvas/Complete/Next").activeSelf());
    int warnings = 0;
    // A line counts only if it has both the quoted key and a 5. The key itself contains no 5, so
    // the digit has to come from the rest of the line.
    for (const std::string& line : world.logLines())
        if (line.find("\"SelectedLevel1\"") != std::string::npos && line.find('5') != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(stored("SelectedLevel1"), 5) << "the stored data is left alone";
}

// The lower end is held in the same way: -2 is served as index 0, and the log gives the stored
// value and its key.
TEST_F(ManagerTest, ALevelStoredBelowZeroServesTheFirstTest) {
    world.store().setInt("ModeNo", 1);
    world.store().setInt("SelectedLevel1", -2);
    startScene();
    EXPECT_EQ(label("Canvas/Title"), "Test 1");
    EXPECT_TRUE(shown("Levels/Test1"));
    EXPECT_TRUE(world.logged("stored level -2 under \"SelectedLevel1\""));
}

// Switching off the parent Levels is enough to hide the three tests and their start markers
// together.
TEST_F(ManagerTest, OpenWorldHidesTheTestsAndSwitchesTheDrivingViewOn) {
    world.store().setInt("ModeNo", 3);
    startScene();
    EXPECT_EQ(label("Canvas/Title"), "OPEN WORLD");
    EXPECT_FALSE(shown("Levels"));
    EXPECT_TRUE(shown("Car"));
    EXPECT_TRUE(shown("DriveCam"));
    EXPECT_TRUE(shown("DriveCanvas"));
    // The car is at z 0 and not at the 80 of the third start marker, so mode 3 is not taken for a
    // level number.
    EXPECT_NEAR(object("Car").transform().position().z, 0, 1e-3);
}

// Traffic is off in the scene text, so a true here means the manager switched it on.
TEST_F(ManagerTest, TrafficRunsInTheOpenWorldAndInTheTestsMarkedForIt) {
    struct Case {
        int mode, level;
        bool traffic;
    };
    // The level is written under mode 1's key in each case, so it counts only in mode 1: level 2,
    // the third test, has traffic there, while the same 2 in mode 0 changes nothing.
    for (Case c :
         {Case{3, 0, true}, Case{1, 2, true}, Case{1, 0, false}, Case{1, 1, false}, Case{0, 2, false}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", test " + std::to_string(c.level + 1));
        world.store().setInt("ModeNo", c.mode);
        world.store().setInt("SelectedLevel1", c.level);
        startScene();
        EXPECT_EQ(shown("Traffic"), c.traffic);
    }
}

// The placeholder "title" is still there because neither mode writes a label, and Levels stays on
// while the tests under it stay off.
TEST_F(ManagerTest, OtherModesLeaveTheSceneAsBuilt) {
    for (int mode : {0, 2}) {
        world.store().setInt("ModeNo", mode);
        startScene();
        EXPECT_EQ(label("Canvas/Title"), "title");
        EXPECT_TRUE(shown("Levels"));
        EXPECT_FALSE(shown("Levels/Test1"));
    }
}

// The thousand comes in two halves: 500 when the completion panel is shown and 500 more from
// nextLevel. The level goes from 4 to 5, beyond the three tests, because the advance is not held
// to the list. Mode 3's level stays at 2, as only the key of the current mode is written.
TEST_F(ManagerTest, CompletingAndNextLevelEarnsAThousandAndAdvancesTheMode) {
    world.store().setInt("ModeNo", 1);
    world.store().setInt("SelectedLevel1", 4);
    world.store().setInt("SelectedLevel3", 2);
    startScene();
    object("Canvas/Complete").setActive(true);
    world.frames(1);
    EXPECT_EQ(stored("Coins"), 500);
    EXPECT_EQ(label("Canvas/Complete/Coins"), "500");
    manager().nextLevel();
    EXPECT_EQ(stored("Coins"), 1000);
    EXPECT_EQ(manager().Coins, 1000);
    EXPECT_EQ(stored("SelectedLevel1"), 5);
    EXPECT_EQ(stored("SelectedLevel3"), 2);
    EXPECT_FALSE(object("Canvas/Complete").activeSelf());
    EXPECT_TRUE(world.logged("the current  level no is : 5"));
    // The load has only been requested at this point, so the objects of the old scene can still be
    // checked above.
    EXPECT_TRUE(world.runtime().scenes().loadPending());
}

// 700 plus two showings at 500 each makes 1700. The coins are paid inside setActive, as no frame
// runs before the check.
TEST_F(ManagerTest, ShowingTheCompletionPanelAgainPaysAgainAndTheFailedPanelCostsNothing) {
    world.store().setInt("ModeNo", 1);
    world.store().setInt("Coins", 700);
    startScene();
    object("Canvas/Complete").setActive(true);
    object("Canvas/Complete").setActive(false);
    object("Canvas/Complete").setActive(true);
    EXPECT_EQ(stored("Coins"), 1700);
    object("Canvas/Failed").setActive(true);
    world.frames(1);
    EXPECT_EQ(label("Canvas/Failed/Coins"), "1700");
    EXPECT_EQ(stored("Coins"), 1700);
}

// The coins start 200 below the limit, so the panel's 500 reaches it and nextLevel's 500 has no
// room left. A level of INT_MAX stays as it is; adding one to it would overflow.
TEST_F(ManagerTest, CoinsAndTheLevelAdvanceNeverWrap) {
    world.store().setInt("ModeNo", 1);
    world.store().setInt("Coins", INT_MAX - 200);
    world.store().setInt("SelectedLevel1", INT_MAX);
    startScene();
    object("Canvas/Complete").setActive(true);
    EXPECT_EQ(stored("Coins"), INT_MAX);
    manager().nextLevel();
    EXPECT_EQ(stored("Coins"), INT_MAX);
    EXPECT_EQ(stored("SelectedLevel1"), INT_MAX);
    EXPECT_TRUE(world.logged("the current  level no is : 2147483647"));
}

// The time scale is static and not part of the scene, so a pause left at 0 would carry over into
// the next test.
TEST_F(ManagerTest, NextLevelWhilePausedLoadsTheNextTestAtNormalSpeed) {
    world.store().setInt("ModeNo", 1);
    startScene();
    manager().pause();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    manager().nextLevel();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The pause and the hidden camera are set up first, so that the normal speed and the visible
// DriveCam can only come from Restart.
TEST_F(ManagerTest, RestartAndHomeLoadTheirScenes) {
    world.store().setInt("ModeNo", 1);
    startScene();
    manager().pause();
    object("DriveCam").setActive(false);
    manager().Restart();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(shown("DriveCam"));
    EXPECT_TRUE(world.runtime().scenes().loadPending());
}

// The text is the whole seconds plus one: 58.9 gives 58 + 1 = 59, and 59.0 gives 60, shown as
// 01:00. Minutes are not cut to two digits, so 5999 becomes 6000 seconds, or 100:00.
TEST(TimerText, RunsOneSecondAheadInMinutesAndSeconds) {
    struct Case {
        float elapsed;
        const char* text;
    };
    const Case cases[] = {{0, "00:01"},   {58.9f, "00:59"}, {59.0f, "01:00"}, {59.5f, "01:00"},
                          {306, "05:07"}, {5999, "100:00"}, {0.5f, "00:01"}};
    for (const Case& c : cases) EXPECT_EQ(timerText(c.elapsed), c.text) << c.elapsed;
}

// After 61 seconds the text stands at 62, or 01:02. The failure stops the timer, so five more
// seconds change nothing, and the labels on both panels hold the same text although the completion
// panel was never opened.
TEST_F(ManagerTest, TimerWritesAllThreeLabelsAndFreezesAtTheFirstResult) {
    world.store().setInt("ModeNo", 1);
    startScene();
    EXPECT_EQ(label("Canvas/Time"), "00:01");
    world.advance(61);
    EXPECT_EQ(label("Canvas/Time"), "01:02");
    object("Car").getComponent<PlayerScript>()->ActiveLevelFailedPanel();
    world.advance(5);
    EXPECT_EQ(label("Canvas/Time"), "01:02");
    EXPECT_EQ(label("Canvas/Failed/Time"), "01:02");
    EXPECT_EQ(label("Canvas/Complete/Time"), "01:02");
}

}  // namespace
}  // namespace gameplay::testing
