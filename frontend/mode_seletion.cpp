// The mode panel; the store is the only channel to the gameplay scene, which acts on "ModeNo".
#include "frontend/mode_seletion.hpp"

#include <string>

#include "engine/core/type_registry.hpp"
#include "engine/platform/application_services.hpp"
#include "engine/platform/links.hpp"
#include "engine/store/settings_store.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/scene_switch.hpp"
#include "gameplay/progress_keys.hpp"

namespace frontend {

// Records the chosen mode and routes the player on from the mode panel: to the levels, to the
// signs, back to the vehicles or straight into the gameplay scene. Choosing and confirming are
// separate steps, since Selectmode only stores the number and the OK handlers only move between
// panels. The coin label is copied every frame, so Main_Menu::instance must be set before this
// component first updates.
void ModeSeletion::update() {
    coins->text = Main_Menu::instance->coinsText->text;
}

// Must come before a level is chosen, because LevelSelection files the level under a key that
// depends on the mode.
void ModeSeletion::Selectmode(int Num) {
    engine::SettingsStore::current().setInt(gameplay::kModeKey, Num);
    Main_Menu::instance->ClickSound();
}

void ModeSeletion::OkeyButton() {
    ModePanel->setActive(false);
    LevelPanel->setActive(true);
}

// Skips the level panel and stores no mode itself, so the gameplay scene finds whatever Selectmode
// wrote last.
void ModeSeletion::OpenworldOkey() {
    ModePanel->setActive(false);
    loadingpanel->setActive(true);
    invoke("movenextscene", kLoadingSeconds);
}

void ModeSeletion::movenextscene() {
    loadGameplayScene();
}

void ModeSeletion::SignPanel() {
    signPanel->setActive(true);
    ModePanel->setActive(false);
}

void ModeSeletion::BackButton() {
    ModePanel->setActive(false);
    VehiclePanel->setActive(true);
    Main_Menu::instance->ClickSound();
}

void ModeSeletion::DirBikeCp() {
    engine::ApplicationServices::current().openUrl(std::string(engine::links::kCrossPromotion2));
}

void ModeSeletion::describe(engine::TypeInfo<ModeSeletion>& t) {
    t.field("VehiclePanel", &ModeSeletion::VehiclePanel)
        .field("ModePanel", &ModeSeletion::ModePanel)
        .field("LevelPanel", &ModeSeletion::LevelPanel)
        .field("signPanel", &ModeSeletion::signPanel)
        .field("loadingpanel", &ModeSeletion::loadingpanel)
        .field("coins", &ModeSeletion::coins)
        .method("Selectmode", &ModeSeletion::Selectmode)
        .method("OkeyButton", &ModeSeletion::OkeyButton)
        .method("OpenworldOkey", &ModeSeletion::OpenworldOkey)
        .method("movenextscene", &ModeSeletion::movenextscene)
        .method("SignPanel", &ModeSeletion::SignPanel)
        .method("BackButton", &ModeSeletion::BackButton)
        .method("DirBikeCp", &ModeSeletion::DirBikeCp);
}

}  // namespace frontend
