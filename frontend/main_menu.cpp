// The main menu's panels, the stored music and consent flags, the links and the intro.
#include "frontend/main_menu.hpp"

#include <string>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application_services.hpp"
#include "engine/platform/links.hpp"
#include "engine/store/settings_store.hpp"
#include "frontend/menu_keys.hpp"
#include "gameplay/progress_keys.hpp"
#include "gameplay/scene_parts.hpp"
#include "gameplay/ui_lights_controller.hpp"
#include "packages/ads/ads_service.hpp"
#include "packages/tween/tween_animation.hpp"
#include "packages/tween/tween_visual_manager.hpp"

namespace frontend {
namespace {

// Drives the menu scene: button handlers switch panels, open links and write flags to the settings
// store, and update keeps the coin label in step with that store. Play runs in two stages, with
// PlayButton starting the intro and GoNext swapping the panels when the delay is over. The music
// flag lives in the store alone; clickMusicBtn flips it, MusicToggler applies it and ClickSound
// obeys it. start publishes this object through instance, and the other panels need that before
// they can copy the coin text or play a click.
constexpr float kIntroSeconds = 8;

// Reads the store on each call instead of keeping a copy, so a flag written by clickMusicBtn is
// seen by the next caller at once.
int musicFlag() {
    return engine::SettingsStore::current().getInt(kMusicKey);
}

void open(std::string_view url) {
    engine::ApplicationServices::current().openUrl(std::string(url));
}

}  // namespace

// Relies on the order of uiThings and needs four entries: the loop covers 0, 1 and 2, and entry 3
// is handled apart because it carries a different component.
void Main_Menu::setIntro(bool on) {
    using gameplay::requiredComponent;
    for (int i = 0; i < 3; ++i) {
        requiredComponent<tween::TweenAnimation>(*uiThings[i]).setEnabled(on);
        requiredComponent<tween::TweenVisualManager>(*uiThings[i]).setEnabled(on);
    }
    requiredComponent<gameplay::UILightsController>(*uiThings[3]).setEnabled(on);
}

// GoNext leaves the intro enabled, so this is the one place that switches it off again.
void Main_Menu::onEnable() {
    setIntro(false);
}

void Main_Menu::start() {
    ads::AdsService::instance().requestBanner();
    ads::AdsService::instance().showBanner();
    // Only a stored 1, written by AgreeForPRivacy, hides the panel; with any other value its
    // active state is left alone.
    if (engine::SettingsStore::current().getInt(kPrivacyKey) == 1) PrivacyPolicyPanel->setActive(false);
    instance = engine::Ref<Main_Menu>(this);
    // The gameplay scene's pause leaves the time scale at 0 when its home button brings the player here.
    engine::Time::setTimeScale(1);
}

void Main_Menu::update() {
    // The leading space is part of the label, so panels that copy this text get it too: 250 coins
    // read " 250".
    coinsText->text = " " + std::to_string(engine::SettingsStore::current().getInt(gameplay::kCoinsKey));
}

void Main_Menu::PlayButton() {
    ClickSound();
    setIntro(true);
    // The button reference may be empty; the intro and the delayed call then go ahead without the
    // hold on a second press.
    if (engine::Button* button = playButton.get()) button->interactable = false;
    // The call is named by a string, so renaming GoNext means changing this text and its entry in
    // describe as well.
    invoke("GoNext", kIntroSeconds);
}

void Main_Menu::GoNext() {
    VehicleSelection->setActive(true);
    MainMenu->setActive(false);
    // Undoes the hold set by PlayButton, so Play can be pressed again when the player comes back
    // from the vehicle panel.
    if (engine::Button* button = playButton.get()) button->interactable = true;
}

void Main_Menu::ExitButton() {
    ExitPanel->setActive(true);
    ClickSound();
}

void Main_Menu::NotOk() {
    ExitPanel->setActive(false);
    ClickSound();
}

// Only closes the exit panel, as NotOk does; the quit itself is in ExitNow.
void Main_Menu::OkButton() {
    ClickSound();
    ExitPanel->setActive(false);
}

void Main_Menu::ExitNow() {
    engine::ApplicationServices::current().quit();
    ClickSound();
}

void Main_Menu::SettingBtn() {
    ClickSound();
    settingPanel->setActive(true);
}

void Main_Menu::BackSetting() {
    ClickSound();
    settingPanel->setActive(false);
}

void Main_Menu::PrivacyPolicy() {
    open(engine::links::kPrivacyPolicy);
    ClickSound();
}

void Main_Menu::Rateus() {
    open(engine::links::kStorePage);
    ClickSound();
}

void Main_Menu::MoreGames() {
    open(engine::links::kMakerPage);
    ClickSound();
}

void Main_Menu::GameCp() {
    open(engine::links::kCrossPromotion);
    ClickSound();
}

void Main_Menu::AgreeForPRivacy() {
    PrivacyPolicyPanel->setActive(false);
    engine::SettingsStore::current().setInt(kPrivacyKey, 1);
    ClickSound();
}

void Main_Menu::clickMusicBtn() {
    engine::SettingsStore& store = engine::SettingsStore::current();
    // One press makes one change: from 0 the first branch stores 1 and the else-if is not tested,
    // so the new 1 is not flipped straight back. A value other than 0 or 1 is left as it is.
    if (musicFlag() == 0) {
        store.setInt(kMusicKey, 1);
        engine::log::info("im in zero music");
    } else if (musicFlag() == 1) {
        store.setInt(kMusicKey, 0);
        engine::log::info("im in One  music Playe ");
    }
    // Has to follow the write, because MusicToggler reads the flag from the store again: after 0
    // became 1 it starts both sources and shows picture 1.
    MusicToggler();
}

void Main_Menu::MusicToggler() {
    if (musicFlag() == 0) {
        MainMenuSound->stop();
        Buttonsound->stop();
        MusicToggle[0]->setActive(true);
        MusicToggle[1]->setActive(false);
    } else if (musicFlag() == 1) {
        MainMenuSound->play();
        Buttonsound->play();
        MusicToggle[0]->setActive(false);
        MusicToggle[1]->setActive(true);
    }
}

// With the flag at 0 this also cuts off a click that is still sounding.
void Main_Menu::ClickSound() {
    if (musicFlag() == 1)
        Buttonsound->play();
    else if (musicFlag() == 0)
        Buttonsound->stop();
}

void Main_Menu::describe(engine::TypeInfo<Main_Menu>& t) {
    t.field("VehicleSelection", &Main_Menu::VehicleSelection)
        .field("PrivacyPolicyPanel", &Main_Menu::PrivacyPolicyPanel)
        .field("settingPanel", &Main_Menu::settingPanel)
        .field("ExitPanel", &Main_Menu::ExitPanel)
        .field("MainMenu", &Main_Menu::MainMenu)
        .field("MusicToggle", &Main_Menu::MusicToggle)
        .field("MainMenuSound", &Main_Menu::MainMenuSound)
        .field("Buttonsound", &Main_Menu::Buttonsound)
        .field("uiThings", &Main_Menu::uiThings)
        .field("coinsText", &Main_Menu::coinsText)
        .field("playButton", &Main_Menu::playButton)
        .method("PlayButton", &Main_Menu::PlayButton)
        .method("GoNext", &Main_Menu::GoNext)
        .method("ExitButton", &Main_Menu::ExitButton)
        .method("NotOk", &Main_Menu::NotOk)
        .method("OkButton", &Main_Menu::OkButton)
        .method("ExitNow", &Main_Menu::ExitNow)
        .method("SettingBtn", &Main_Menu::SettingBtn)
        .method("BackSetting", &Main_Menu::BackSetting)
        .method("PrivacyPolicy", &Main_Menu::PrivacyPolicy)
        .method("Rateus", &Main_Menu::Rateus)
        .method("MoreGames", &Main_Menu::MoreGames)
        .method("GameCp", &Main_Menu::GameCp)
        .method("AgreeForPRivacy", &Main_Menu::AgreeForPRivacy)
        .method("clickMusicBtn", &Main_Menu::clickMusicBtn)
        .method("MusicToggler", &Main_Menu::MusicToggler)
        .method("ClickSound", &Main_Menu::ClickSound);
}

}  // namespace frontend
