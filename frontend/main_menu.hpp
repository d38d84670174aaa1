// Main_Menu: the menu scene's controller. It owns the privacy consent, the music switch and the click sound
// every front-end panel plays, the coin label the other panels copy, the exit and settings panels, the web
// links, and the Play button's 8-second intro that leads on to the vehicle panel.
#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/list.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class Main_Menu : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> VehicleSelection;
    engine::Ref<engine::GameObject> PrivacyPolicyPanel;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::GameObject> ExitPanel;
    engine::Ref<engine::GameObject> MainMenu;
    // 0: the music-off picture, 1: the music-on picture.
    engine::List<engine::Ref<engine::GameObject>> MusicToggle;
    engine::Ref<engine::AudioSource> MainMenuSound;
    engine::Ref<engine::AudioSource> Buttonsound;
    // 0..2 carry a tween animation and its visual manager; 3 carries the start-light controller.
    engine::List<engine::Ref<engine::GameObject>> uiThings;
    // The menu controller that started last.
    static inline engine::Ref<Main_Menu> instance;
    engine::Ref<engine::Text> coinsText;
    // The Play button, held back while its intro runs so that a second press cannot queue a second GoNext.
    engine::Ref<engine::Button> playButton;

    void onEnable() override;
    void start() override;
    void update() override;

    void PlayButton();
    void GoNext();
    void ExitButton();
    void NotOk();
    void OkButton();
    void ExitNow();
    void SettingBtn();
    void BackSetting();
    void PrivacyPolicy();
    void Rateus();
    void MoreGames();
    void GameCp();
    void AgreeForPRivacy();
    void clickMusicBtn();
    void MusicToggler();
    void ClickSound();

    static void describe(engine::TypeInfo<Main_Menu>& t);

private:
    // Enables or disables the intro: the tweens of uiThings 0..2, then the start lights of uiThings 3.
    void setIntro(bool on);
};

}  // namespace frontend
