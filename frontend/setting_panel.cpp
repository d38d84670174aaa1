// The control mode is the vehicle package's one setting; each first start of the panel in a menu scene
// sets touch buttons again.
#include "frontend/setting_panel.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/type_registry.hpp"
#include "gameplay/scene_parts.hpp"
#include "packages/vehicle/car_controller.hpp"

namespace frontend {

using vehicle::CarController;
using vehicle::ControlMode;

// Passes the player's choices straight on to the running game. The steering buttons set one
// control mode shared by the whole CarController class, and update copies both slider values to
// their audio sources every frame. A volume set from elsewhere on those sources is therefore
// overwritten while the panel runs.
void SettingPanel::start() {
    CarController::setControlMode(ControlMode::Buttons);
}

void SettingPanel::update() {
    gameplay::requiredComponent<engine::AudioSource>(*Music).setVolume(musicSlider->value());
    gameplay::requiredComponent<engine::AudioSource>(*Sound).setVolume(soundSlider->value());
}

void SettingPanel::SteeringWheel() {
    CarController::setControlMode(ControlMode::SteeringWheel);
}

void SettingPanel::TouchScreen() {
    CarController::setControlMode(ControlMode::Buttons);
}

void SettingPanel::RotateScreen() {
    CarController::setControlMode(ControlMode::Tilt);
}

// Handles the highlight only; the control mode is set by the three methods above. Clearing every
// background first leaves just entry n lit, and n must be a valid index of buttonBg.
void SettingPanel::UiButtonsLighton(int n) {
    for (auto& bg : buttonBg) bg->setActive(false);
    buttonBg[n]->setActive(true);
}

void SettingPanel::describe(engine::TypeInfo<SettingPanel>& t) {
    t.field("buttonBg", &SettingPanel::buttonBg)
        .field("Music", &SettingPanel::Music)
        .field("Sound", &SettingPanel::Sound)
        .field("musicSlider", &SettingPanel::musicSlider)
        .field("soundSlider", &SettingPanel::soundSlider)
        .method("SteeringWheel", &SettingPanel::SteeringWheel)
        .method("TouchScreen", &SettingPanel::TouchScreen)
        .method("RotateScreen", &SettingPanel::RotateScreen)
        .method("UiButtonsLighton", &SettingPanel::UiButtonsLighton);
}

}  // namespace frontend
