// Mode and level selection: the carousel's order and labels, the OK buttons, the stored mode and level,
// the loading bar and the delayed switch to the gameplay scene.
#include <string>
#include <vector>

#include "engine/ui/slider.hpp"
#include "frontend/changebackgroud_images.hpp"
#include "frontend/level_selection.hpp"
#include "frontend/loading_panel.hpp"
#include "frontend/mode_seletion.hpp"
#include "frontend_fixture.hpp"

namespace frontend::testing {
namespace {

// Follows the way from mode to level to the gameplay scene, and checks the carousel of modes on
// its own. The mode and level panels come from the menu text and are opened with setActive, while
// the carousel is built in code so its number of entries can vary. Delays are tested by advancing
// the world to just before and just after the moment they end. The stored mode number links the
// two panels, because it is part of the key a level is saved under.
class SelectionTest : public FrontendTest {
protected:
    // A carousel of `entries` backgrounds, pictures and OK buttons, and three mode buttons whose labels
    // read "goal i" and "mode i".
    ChangebackgroudImages& carousel(int entries) {
        engine::GameObject& root = world.create("Carousel");
        // Stays inactive until the lists and labels are filled, so the carousel starts at the
        // setActive(true) below with everything in place.
        root.setActive(false);
        auto& c = root.addComponent<ChangebackgroudImages>();
        auto labelled = [&](const std::string& name, const std::string& text) {
            engine::GameObject& o = world.create(name, &root.transform());
            o.addComponent<engine::Text>().text = text;
            return engine::Ref<engine::Text>(o.getComponent<engine::Text>());
        };
        // These first texts equal the labels of mode button 0. With no entries they are what
        // remains on show.
        c.objectivetext = labelled("Objective", "goal 0");
        c.modename = labelled("Name", "mode 0");
        for (int i = 0; i < entries; ++i) {
            const std::string n = std::to_string(i);
            c.changesImagesDisplay.push_back(&world.create("Background" + n, &root.transform()));
            c.modeImages.push_back(&world.create("Picture" + n, &root.transform()));
            c.okbtn.push_back(&world.create("Ok" + n, &root.transform()));
        }
        // There are three mode buttons whatever the number of entries, so with five entries the
        // last two have no labels to take.
        for (int i = 0; i < 3; ++i) {
            engine::GameObject& button = world.create("Mode" + std::to_string(i), &root.transform());
            // Both children are named "Label", so their order alone sets them apart by position:
            // the goal comes first, then the mode name.
            for (const char* text : {"goal ", "mode "}) {
                engine::GameObject& child = world.create("Label", &button.transform());
                child.addComponent<engine::Text>().text = text + std::to_string(i);
            }
            c.modebtn.push_back(&button);
        }
        root.setActive(true);
        return c;
    }
    // The entries whose background, picture and OK button are all shown.
    std::vector<int> visible(ChangebackgroudImages& c) {
        // Reads each object's own flag and lists an entry only when all three parts are on. The
        // three lists are filled together, so the length of one serves for all.
        std::vector<int> out;
        for (int i = 0; i < c.changesImagesDisplay.length(); ++i) {
            bool all = c.changesImagesDisplay[i]->activeSelf() && c.modeImages[i]->activeSelf() &&
                       c.okbtn[i]->activeSelf();
            if (all) out.push_back(i);
        }
        return out;
    }
};

TEST_F(SelectionTest, TheCarouselTurnsEveryTwoSecondsAndLabelsOnlyTheFirstThreeEntries) {
    struct Tick {
        int index;
        std::string objective, name;
    };
    // With five entries, 3 and 4 have no mode button, so the labels stay at "goal 2" and "mode 2"
    // until the carousel wraps round to 0.
    const std::vector<std::pair<int, std::vector<Tick>>> cases = {
        {3,
         {{1, "goal 1", "mode 1"},
          {2, "goal 2", "mode 2"},
          {0, "goal 0", "mode 0"},
          {1, "goal 1", "mode 1"}}},
        {5,
         {{1, "goal 1", "mode 1"},
          {2, "goal 2", "mode 2"},
          {3, "goal 2", "mode 2"},
          {4, "goal 2", "mode 2"},
          {0, "goal 0", "mode 0"}}},
    };
    for (const auto& [entries, ticks] : cases) {
        SCOPED_TRACE(std::to_string(entries) + " entries");
        // Loading the menu again gives the second case a fresh scene without the first carousel.
        startMenu();
        ChangebackgroudImages& c = carousel(entries);
        world.frames(1);
        EXPECT_EQ(visible(c), std::vector{0});
        // Stops just short of the first turn at 2 s. Each step of 2 s below then crosses exactly
        // one turn, with the samples at about 3.9 s, 5.9 s and so on.
        world.advance(1.9);
        EXPECT_EQ(c.shownIndex(), 0);
        for (const Tick& t : ticks) {
            world.advance(2);
            EXPECT_EQ(c.shownIndex(), t.index);
            EXPECT_EQ(visible(c), std::vector{t.index});
            EXPECT_EQ(c.objectivetext->text, t.objective);
            EXPECT_EQ(c.modename->text, t.name);
        }
    }
}

TEST_F(SelectionTest, AnOkWhileTheCarouselRunsShowsItsEntryAloneUntilTheNextTick) {
    startMenu();
    ChangebackgroudImages& c = carousel(3);
    world.advance(1);
    c.OnOkeyBtn(2);
    EXPECT_EQ(visible(c), std::vector{2});
    // Brings the time to 2.1 s, just past the first turn. The OK did not change the index the
    // carousel counts from, so the turn goes from 0 to 1 and leaves entry 2 as it is.
    world.advance(1.1);
    EXPECT_EQ(visible(c), (std::vector{1, 2})) << "the tick hides entry 0 and shows entry 1 beside it";
    c.stopFun();
    c.OnOkeyBtn(2);
    // Long enough for two more turns if the carousel were still running.
    world.advance(4);
    EXPECT_EQ(visible(c), std::vector{2}) << "once stopped, the entry stays alone";
}

TEST_F(SelectionTest, ACarouselWithNoEntriesDoesNothing) {
    startMenu();
    ChangebackgroudImages& c = carousel(0);
    // Covers two turns of 2 s, in which an empty list must be neither indexed nor used to wrap the
    // index.
    world.advance(5);
    EXPECT_EQ(c.shownIndex(), 0);
    EXPECT_EQ(c.objectivetext->text, "goal 0");
}

TEST_F(SelectionTest, ALevelIsStoredUnderTheModeAndTheGameplaySceneLoadsFiveSecondsLater) {
    startMenu();
    object("Canvas/Mode").setActive(true);
    component<ModeSeletion>("Canvas/Mode").Selectmode(1);
    object("Canvas/Level").setActive(true);
    // Lets the level panel start before a level is chosen on it.
    world.frames(1);
    world.clearLog();
    component<LevelSelection>("Canvas/Level").LevelSelect(4);
    EXPECT_EQ(stored("ModeNo"), 1);
    // The mode number ends the key: mode 1 gives "SelectedLevel1". The key of mode 3 must stay
    // unwritten, which reads as 0.
    EXPECT_EQ(stored("SelectedLevel1"), 4);
    EXPECT_EQ(stored("SelectedLevel3"), 0);
    EXPECT_TRUE(world.logged("Level no is :4"));
    EXPECT_TRUE(shown("Canvas/Loading"));
    // The switch is due at 5 s: at 4.9 s the menu is still there, and at 5.1 s it has gone. The
    // bar has to be read in between, since it disappears with the menu scene.
    world.advance(4.9);
    EXPECT_EQ(world.scene().name(), "Menu");
    ASSERT_NEAR(component<engine::Slider>("Canvas/Loading/Bar").value(), 0.5f, 0.02f)
        << "the bar stands near half as the scene switches";
    world.advance(0.2);
    EXPECT_EQ(world.scene().name(), "GamePlay");
}

TEST_F(SelectionTest, TwoLevelChoicesWithinTheDelayLoadTheSceneOnceWithTheLastLevel) {
    startMenu();
    world.store().setInt("ModeNo", 1);
    object("Canvas/Level").setActive(true);
    world.frames(1);
    auto& levels = component<LevelSelection>("Canvas/Level");
    levels.LevelSelect(1);
    world.advance(2);
    // Made at 2 s, so its own delay would end at 7 s. Advancing to 10 s covers both delays, and
    // one load shows that the second choice brought no other.
    levels.LevelSelect(3);
    world.advance(8);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(stored("SelectedLevel1"), 3);
}

TEST_F(SelectionTest, TheModePanelsCoinLabelFollowsTheMenuAndTheLevelPanelsKeepsItsFirstValue) {
    world.store().setInt("Coins", 500);
    startMenu();
    // Both panels open while 500 is stored, so both labels begin from the same balance and can
    // differ only in how they follow the change.
    object("Canvas/Mode").setActive(true);
    object("Canvas/Level").setActive(true);
    world.frames(1);
    world.store().setInt("Coins", 1000);
    world.frames(2);
    EXPECT_EQ(label("Canvas/Mode/Coins"), " 1000");
    EXPECT_EQ(label("Canvas/Level/Coins"), " 500");
}

TEST_F(SelectionTest, TheOpenWorldOkStoresNothingAndLoadsAfterTheLoadingPanel) {
    startMenu();
    world.store().setInt("ModeNo", 3);
    object("Canvas/Mode").setActive(true);
    auto& modes = component<ModeSeletion>("Canvas/Mode");
    modes.OpenworldOkey();
    // The panel that took the press is hidden at once, yet the scene still loads after the delay,
    // so the wait must not depend on that panel staying active.
    EXPECT_FALSE(shown("Canvas/Mode"));
    EXPECT_TRUE(shown("Canvas/Loading"));
    world.advance(5.1);
    EXPECT_EQ(world.scene().name(), "GamePlay");
    EXPECT_EQ(stored("ModeNo"), 3);
}

}  // namespace
}  // namespace frontend::testing
