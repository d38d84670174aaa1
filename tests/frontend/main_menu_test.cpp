// The main menu: consent, the music flag's three states, the click sound, the coin label, the time scale
// at start, the intro and the links.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/platform/links.hpp"
#include "engine/platform/recording_services.hpp"
#include "engine/ui/button.hpp"
#include "frontend/main_menu.hpp"
#include "frontend_fixture.hpp"
#include "gameplay/ui_lights_controller.hpp"
#include "packages/ads/ads_service.hpp"
#include "packages/ads/recording_ads_provider.hpp"
#include "packages/tween/tween_animation.hpp"
#include "packages/tween/tween_visual_manager.hpp"

namespace frontend::testing {
namespace {

using engine::AudioEventKind;

// Drives the main menu through its button methods and its Play button, then checks panels, stored
// flags, log lines and recorded sounds. The store outlives a scene load, so a test can start the
// menu several times and see what an earlier run left behind. menu() looks the component up anew
// at each call, because every startMenu replaces the scene and with it the component. introEnabled
// collects the on and off state of the objects that Play sets going.
class MainMenuTest : public FrontendTest {
protected:
    Main_Menu& menu() { return component<Main_Menu>("Menu"); }
    // The tween animations and visual managers of uiThings 0..2 and the lights of 3, in that order.
    std::vector<bool> introEnabled() {
        // Three paths give two flags each and the lights give one, so the result has 7 entries,
        // the length the Play test compares against.
        std::vector<bool> on;
        for (const char* path : {"Canvas/Main/Title", "Canvas/Main/Buttons", "Canvas/Main/Road"}) {
            on.push_back(component<tween::TweenAnimation>(path).enabled());
            on.push_back(component<tween::TweenVisualManager>(path).enabled());
        }
        on.push_back(component<gameplay::UILightsController>("Canvas/Main/Lights").enabled());
        return on;
    }
};

TEST_F(MainMenuTest, ConsentHidesThePrivacyPanelOnlyWhenStoredAsOne) {
    // The scene text leaves Canvas/Privacy active, so only the menu's own start can hide it. The 2
    // shows that the test is for exactly 1 and not for any nonzero value.
    for (int storedFlag : {0, 1, 2}) {
        world.store().setInt("PrivacyOff", storedFlag);
        startMenu();
        EXPECT_EQ(shown("Canvas/Privacy"), storedFlag != 1) << "PrivacyOff " << storedFlag;
    }
    // The loop ends with 2 stored. Going back to 0 shows that the 1 read below was written by the
    // agreement itself.
    world.store().setInt("PrivacyOff", 0);
    startMenu();
    menu().AgreeForPRivacy();
    EXPECT_FALSE(shown("Canvas/Privacy"));
    EXPECT_EQ(stored("PrivacyOff"), 1);
    // This load brings the panel back as active, so it can be hidden now only through the stored
    // flag.
    startMenu();
    EXPECT_FALSE(shown("Canvas/Privacy")) << "the next start of the menu keeps it hidden";
}

TEST_F(MainMenuTest, TheMusicButtonFlipsZeroAndOneAndLeavesAnyOtherValueAlone) {
    struct Case {
        int before, after;
        std::string line;  // empty: none
        bool onPicture;
        int musicPlays, clickPlays;
    };
    // From 0 the click stores 1, shows the "on" picture and plays both sources. From 1 it goes
    // back to 0 and plays nothing. With 2 nothing is logged or played, and the "off" picture
    // shows, as in the scene text.
    const Case cases[] = {
        {0, 1, "im in zero music", true, 1, 1},
        {1, 0, "im in One  music Playe ", false, 0, 0},
        {2, 2, "", false, 0, 0},
    };
    for (const Case& c : cases) {
        world.store().setInt("Music", c.before);
        startMenu();
        // Drops what the start of the menu logged or played, so the checks below see the effect of
        // the click alone.
        world.clearLog();
        audio.clearEvents();
        menu().clickMusicBtn();
        world.frames(1);
        SCOPED_TRACE("Music " + std::to_string(c.before));
        EXPECT_EQ(stored("Music"), c.after);
        EXPECT_EQ(world.logLines(), c.line.empty() ? std::vector<std::string>{} : std::vector{c.line});
        EXPECT_EQ(shown("Canvas/Main/MusicOn"), c.onPicture);
        EXPECT_EQ(shown("Canvas/Main/MusicOff"), !c.onPicture);
        EXPECT_EQ(count(AudioEventKind::Play, "Music"), c.musicPlays);
        EXPECT_EQ(count(AudioEventKind::Play, "Click"), c.clickPlays);
    }
}

// Nothing is stored at first, which reads as 0, so the first click switches the music on and the
// second switches it off.
TEST_F(MainMenuTest, MusicOffStopsBothSourcesThatMusicOnStarted) {
    startMenu();
    menu().clickMusicBtn();
    world.frames(1);
    // Makes sure the music really ran; without this the checks for silence below would also pass
    // if nothing had ever played.
    ASSERT_TRUE(component<engine::AudioSource>("Music").isPlaying());
    menu().clickMusicBtn();
    // No frame runs after the second click, so the sources must stop within the call itself.
    EXPECT_FALSE(component<engine::AudioSource>("Music").isPlaying());
    EXPECT_FALSE(component<engine::AudioSource>("Click").isPlaying());
    EXPECT_TRUE(shown("Canvas/Main/MusicOff"));
}

TEST_F(MainMenuTest, TheClickSoundFollowsTheStoredFlag) {
    startMenu();
    // Written after the menu has started, so ClickSound must read the store at each call and not
    // keep a copy from the start.
    world.store().setInt("Music", 1);
    menu().ClickSound();
    EXPECT_TRUE(component<engine::AudioSource>("Click").isPlaying());
    world.store().setInt("Music", 2);
    // The click from flag 1 is still in the record. After clearing, an empty list means that flag
    // 2 caused no event of whatever kind.
    audio.clearEvents();
    menu().ClickSound();
    EXPECT_TRUE(audio.events().empty()) << "a flag of 2 neither plays nor stops";
    world.store().setInt("Music", 0);
    menu().ClickSound();
    EXPECT_FALSE(component<engine::AudioSource>("Click").isPlaying());
}

TEST_F(MainMenuTest, TheCoinLabelIsABlankAndTheBalanceReadEveryFrame) {
    startMenu();
    EXPECT_EQ(label("Canvas/Main/Coins"), " 0");
    world.store().setInt("Coins", 1500);
    world.frames(1);
    EXPECT_EQ(label("Canvas/Main/Coins"), " 1500");
}

TEST_F(MainMenuTest, StartingTheMenuRestoresNormalSpeedAndShowsTheBanner) {
    ads::AdsService& service = ads::AdsService::instance();
    // The service takes ownership through the unique_ptr. This plain pointer is kept to read the
    // calls and is valid only until the provider is replaced at the end.
    auto* provider = new ads::RecordingAdsProvider;
    service.setProvider(std::unique_ptr<ads::AdsProvider>(provider));
    engine::Time::setTimeScale(0);  // left so by the gameplay scene's pause and home buttons
    startMenu();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Comparing the whole list checks the order as well, request before show, and that no other
    // call was made.
    EXPECT_EQ(provider->calls(), (std::vector{ads::AdsCall::RequestBanner, ads::AdsCall::ShowBanner}));
    EXPECT_EQ(Main_Menu::instance.get(), &menu());
    // The service is a single shared instance that outlives the test, so the provider is taken out
    // again for the tests that follow.
    service.setProvider(nullptr);
}

TEST_F(MainMenuTest, PlayRunsTheIntroOnceAndShowsTheVehiclePanelEightSecondsLater) {
    world.store().setInt("Music", 1);
    startMenu();
    EXPECT_EQ(introEnabled(), std::vector<bool>(7, false)) << "the intro waits for Play";
    auto& play = component<engine::Button>("Canvas/Main/Play");
    play.press();
    EXPECT_EQ(introEnabled(), std::vector<bool>(7, true));
    EXPECT_TRUE(shown("Canvas/Main/Lights/Red")) << "the start lights begin at red";
    // Times from the first press: the second press comes at 4 s, the panel is still hidden at 7.9
    // s and is shown at 8.1 s.
    world.advance(4);
    play.press();  // ignored while the intro runs
    // With the music flag at 1, the first press plays the click once; an ignored press must not
    // add another.
    EXPECT_EQ(count(AudioEventKind::Play, "Click"), 1);
    world.advance(3.9);
    EXPECT_FALSE(shown("Canvas/Vehicle"));
    world.advance(0.2);
    EXPECT_TRUE(shown("Canvas/Vehicle"));
    EXPECT_FALSE(shown("Canvas/Main"));
    // Returns to the main panel by hand at 8.1 s. The wait below runs to 13.1 s, past the 12 s at
    // which a delay started by the second press would have ended.
    object("Canvas/Vehicle").setActive(false);
    object("Canvas/Main").setActive(true);
    world.advance(5);
    EXPECT_FALSE(shown("Canvas/Vehicle")) << "no second GoNext pulls the vehicle panel back";
    EXPECT_TRUE(play.interactable) << "Play works again on the way back";
}

TEST_F(MainMenuTest, EachLinkOpensItsOwnBuildSettingAddress) {
    engine::RecordingServices services;
    // Provided before the menu starts, so the services are in place whenever the menu looks for
    // them.
    world.context().provide<engine::ApplicationServices>(&services);
    startMenu();
    const std::vector<std::pair<std::function<void()>, std::string_view>> cases = {
        {[&] { menu().PrivacyPolicy(); }, engine::links::kPrivacyPolicy},
        {[&] { menu().Rateus(); }, engine::links::kStorePage},
        {[&] { menu().MoreGames(); }, engine::links::kMakerPage},
        {[&] { menu().GameCp(); }, engine::links::kCrossPromotion},
    };
    for (const auto& [press, url] : cases) {
        // Each case then expects a list of exactly one address, so a button that opened two would
        // fail.
        services.clear();
        press();
        EXPECT_EQ(services.openedUrls(), std::vector<std::string>{std::string(url)});
    }
    // The services live on this test's stack and must leave the context before they go out of
    // scope.
    world.context().withdraw<engine::ApplicationServices>(&services);
}

// Both panels start inactive in the scene text. Each is first seen shown, so the check after
// closing proves that the second button hid it.
TEST_F(MainMenuTest, ThePanelButtonsShowAndHideTheirPanels) {
    startMenu();
    menu().SettingBtn();
    EXPECT_TRUE(shown("Canvas/Settings"));
    menu().BackSetting();
    EXPECT_FALSE(shown("Canvas/Settings"));
    menu().ExitButton();
    EXPECT_TRUE(shown("Canvas/Exit"));
    menu().NotOk();
    EXPECT_FALSE(shown("Canvas/Exit"));
}

}  // namespace
}  // namespace frontend::testing
