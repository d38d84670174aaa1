// The settings panel's control mode and volumes, and the sign pages.
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/ui/slider.hpp"
#include "frontend/learn_sign_script.hpp"
#include "frontend/setting_panel.hpp"
#include "frontend_fixture.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace frontend::testing {
namespace {

using vehicle::CarController;
using vehicle::ControlMode;

// Objects added to the menu scene, whose controller the sign panel reaches.
inline const char* kPanelObjects = R"(
  {"name": "Tune", "components": [{"type": "AudioSource"}]},
  {"name": "Effects", "components": [{"type": "AudioSource"}]},
  {"name": "Panels", "components": [{"type": "Canvas"}], "children": [
    {"name": "Settings", "active": false, "components": [{"type": "SettingPanel",
      "buttonBg": ["Panels/Settings/Bg0", "Panels/Settings/Bg1", "Panels/Settings/Bg2"],
      "Music": "Tune", "Sound": "Effects", "musicSlider": "Panels/Settings/MusicVolume",
      "soundSlider": "Panels/Settings/SoundVolume"}],
     "children": [{"name": "Bg0"}, {"name": "Bg1", "active": false}, {"name": "Bg2", "active": false},
                  {"name": "MusicVolume", "components": [{"type": "Slider", "value": 0.8}]},
                  {"name": "SoundVolume", "components": [{"type": "Slider", "value": 0.6}]}]},
    {"name": "Modes"},
    {"name": "SignMenu", "active": false, "components": [{"type": "LearnSignScript", "signPanel": "Panels/SignMenu",
      "modeSelection": "Panels/Modes", "learningSign": "Panels/Display",
      "infomationalPanel": "Panels/Display/Info", "warningPanel": "Panels/Display/Warning",
      "mustfollowpanel": "Panels/Display/MustFollow", "coins": "Panels/SignMenu/Coins"}],
     "children": [{"name": "Coins", "components": [{"type": "Text"}]}]},
    {"name": "Display", "active": false, "children": [{"name": "Info"}, {"name": "Warning"}, {"name": "MustFollow"}]}]}
)";

// Checks the settings panel and the sign pages on objects added to the menu scene. startPanels
// joins both texts and loads them as one scene; a test then opens a panel with setActive and runs
// a frame so that its component starts. From there the tests call the button methods or move the
// sliders, and read the result from the panels, the audio sources or the car controller. The
// control mode belongs to the CarController class and not to the scene, so it carries over from
// one load to the next.
class PanelsTest : public FrontendTest {
protected:
    // The control mode outlives the fixture, so a test that changed it puts the buttons back for
    // the next one.
    ~PanelsTest() override { CarController::setControlMode(ControlMode::Buttons); }

    void startPanels() {
        std::string text = kMenuText;
        // The last ']' in the menu text closes its list of objects. Inserting a comma and the
        // panel objects just before it makes them further entries of that list, which is why
        // kPanelObjects has no brackets around it and no comma at its end.
        text.insert(text.rfind(']'), std::string(",") + kPanelObjects);
        ASSERT_TRUE(world.loadSceneText(text, "Menu"));
        world.frames(1);
    }
    std::vector<bool> pages() {
        // Uses the state in the hierarchy, so all three read false while Panels/Display is hidden.
        return {shown("Panels/Display/Info"), shown("Panels/Display/Warning"),
                shown("Panels/Display/MustFollow")};
    }
};

TEST_F(PanelsTest, TheFirstOpeningOfTheSettingsInAMenuSceneSetsTouchButtonsAgain) {
    startPanels();
    // Set after loading but before the panel first opens, so the change to buttons below can come
    // only from the panel's first start.
    CarController::setControlMode(ControlMode::Tilt);  // chosen in an earlier visit to the menu
    object("Panels/Settings").setActive(true);
    world.frames(1);
    EXPECT_EQ(CarController::controlMode(), ControlMode::Buttons);
    auto& settings = component<SettingPanel>("Panels/Settings");
    settings.RotateScreen();
    // Closing and reopening enables the panel again without starting it a second time, so the tilt
    // mode chosen just before survives.
    object("Panels/Settings").setActive(false);
    object("Panels/Settings").setActive(true);
    world.frames(1);
    EXPECT_EQ(CarController::controlMode(), ControlMode::Tilt) << "only the first start resets it";
    settings.SteeringWheel();
    EXPECT_EQ(CarController::controlMode(), ControlMode::SteeringWheel);
    // Bg0 is the one lit in the scene text, so lighting 2 must also switch 0 off.
    settings.UiButtonsLighton(2);
    EXPECT_EQ((std::vector{shown("Panels/Settings/Bg0"), shown("Panels/Settings/Bg1"),
                           shown("Panels/Settings/Bg2")}),
              (std::vector{false, false, true}));
}

TEST_F(PanelsTest, TheVolumesFollowTheSlidersOnlyWhileTheSettingsRun) {
    startPanels();
    object("Panels/Settings").setActive(true);
    // One frame carries the slider values of the scene text, 0.8 and 0.6, over to the two sources.
    world.frames(1);
    EXPECT_FLOAT_EQ(component<engine::AudioSource>("Tune").volume(), 0.8f);
    EXPECT_FLOAT_EQ(component<engine::AudioSource>("Effects").volume(), 0.6f);
    component<engine::Slider>("Panels/Settings/MusicVolume").setValue(0);
    world.frames(1);
    EXPECT_EQ(component<engine::AudioSource>("Tune").volume(), 0);
    object("Panels/Settings").setActive(false);
    // Volume 0 and slider 1 are set apart on purpose: if the closed panel still copied its slider,
    // the next frame would raise the volume to 1.
    component<engine::AudioSource>("Tune").setVolume(0);
    component<engine::Slider>("Panels/Settings/MusicVolume").setValue(1);
    world.frames(1);
    EXPECT_EQ(component<engine::AudioSource>("Tune").volume(), 0) << "closed, the music stays silent";
}

TEST_F(PanelsTest, EachCategoryShowsItsPageAloneAndBackLeavesItInTheHiddenDisplay) {
    world.store().setInt("Coins", 1500);
    startPanels();
    object("Panels/SignMenu").setActive(true);
    world.frames(1);
    EXPECT_EQ(label("Panels/SignMenu/Coins"), " 1500");
    auto& signs = component<LearnSignScript>("Panels/SignMenu");
    // The scene text leaves all three pages active inside the hidden display, so opening one
    // category has to switch the other two off as well as show the display.
    signs.InformationPanelOn();
    EXPECT_TRUE(shown("Panels/Display"));
    EXPECT_EQ(pages(), (std::vector{true, false, false}));
    signs.WarningPanelOn();
    EXPECT_EQ(pages(), (std::vector{false, true, false}));
    signs.MustfollowPanelOn();
    EXPECT_EQ(pages(), (std::vector{false, false, true}));
    signs.BackButonLearnSignPanel();
    EXPECT_FALSE(shown("Panels/Display"));
    // Reads the page's own flag, because shown would be false for a page inside a hidden display.
    // Back hides the display alone and leaves the chosen page switched on.
    EXPECT_TRUE(object("Panels/Display/MustFollow").activeSelf());
    signs.BackButonSignPanel();
    EXPECT_FALSE(shown("Panels/SignMenu"));
    EXPECT_TRUE(shown("Panels/Modes"));
}

}  // namespace
}  // namespace frontend::testing
