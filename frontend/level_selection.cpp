// The level choice; the stored value is read back for the log line, as the gameplay scene will read it.
#include "frontend/level_selection.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/store/settings_store.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/scene_switch.hpp"
#include "gameplay/progress_keys.hpp"

namespace frontend {

// Turns a level button press into a stored level number and a delayed switch to the gameplay
// scene. LevelSelect writes the number and queues movenextscene, which does the load. The menu
// controller must have started first, because start and LevelSelect both go through
// Main_Menu::instance. The coin label is copied once, in start, so it does not follow later
// changes.
void LevelSelection::start() {
    coinText->text = Main_Menu::instance->coinsText->text;
}

void LevelSelection::LevelSelect(int num) {
    Main_Menu::instance->ClickSound();
    engine::SettingsStore& store = engine::SettingsStore::current();
    // The key belongs to the chosen mode, so the mode has to be stored before a level is picked.
    store.setInt(gameplay::currentLevelKey(), num);
    engine::log::info("Level no is :" + std::to_string(store.getInt(gameplay::currentLevelKey())));
    loadingscreen->setActive(true);
    invoke("movenextscene", kLoadingSeconds);
}

void LevelSelection::BackButton() {
    levelSelectionPanel->setActive(false);
    modeSelectionPanel->setActive(true);
}

void LevelSelection::movenextscene() {
    loadGameplayScene();
}

void LevelSelection::describe(engine::TypeInfo<LevelSelection>& t) {
    t.field("loadingscreen", &LevelSelection::loadingscreen)
        .field("levelSelectionPanel", &LevelSelection::levelSelectionPanel)
        .field("modeSelectionPanel", &LevelSelection::modeSelectionPanel)
        .field("coinText", &LevelSelection::coinText)
        .method("LevelSelect", &LevelSelection::LevelSelect)
        .method("BackButton", &LevelSelection::BackButton)
        .method("movenextscene", &LevelSelection::movenextscene);
}

}  // namespace frontend
