// Scene set-up for the level mode and the open world, and the buttons of the HUD and the panels.
#include "gameplay/gam_manager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/application_services.hpp"
#include "engine/platform/links.hpp"
#include "engine/store/settings_store.hpp"
#include "gameplay/progress_keys.hpp"

namespace gameplay {

// start() publishes the manager through this static reference, then arranges the scene by the mode
// in the settings store. In level mode levelToServe() fits the stored level to the scene's lists.
// The buttons act through the store, the time scale and scene loads: nextLevel() writes the next
// number and reloads the scene, where start() reads it back.
engine::Ref<GamManager> GamManager::instance;

// A test needs both a level object and a start position, so the shorter list sets the count: 10
// levels and 8 positions make 8 tests. Only the returned index is fitted; the stored number is
// left as it is.
int GamManager::levelToServe(bool report) const {
    std::string key = levelKey(kLevelMode);
    int stored = engine::SettingsStore::current().getInt(key);
    int count = std::min(levels.length(), playerPos.length());
    // An empty list is the scene's mistake: indexing it reports the field.
    if (count == 0) return stored;
    int served = servedLevel(stored, count);
    // start() asks for the index four times and passes true only once, so an out-of-range level is
    // logged a single time.
    if (report && served != stored)
        engine::log::warning("stored level " + std::to_string(stored) + " under \"" + key +
                             "\" is outside the scene's " + std::to_string(count) + " tests; serving test " +
                             std::to_string(served + 1));
    return served;
}

void GamManager::start() {
    instance = this;
    engine::SettingsStore& store = engine::SettingsStore::current();
    if (store.getInt(kModeKey) == kOpenWorldMode) {
        levelManager->setActive(false);
        player->setActive(true);
        mainCanvus->setActive(true);
        driveCam->setActive(true);
        driveCanvus->setActive(true);
        levelNoText->text = "OPEN WORLD";
        if (engine::GameObject* cars = traffic.get()) cars->setActive(true);
    }
    // The open world is fully set up by now and leaves here, as does any other mode that is not
    // the level mode.
    if (store.getInt(kModeKey) != kLevelMode) return;

    checkLevel = levelToServe(true);
    engine::Transform& car = player->transform();
    car.setPosition(playerPos[levelToServe(false)]->transform().position());
    car.setRotation(playerPos[levelToServe(false)]->transform().rotation());
    levels[levelToServe(false)]->setActive(true);
    // Indices count from 0 and the label from 1, so index 0 reads "Test 1".
    levelNoText->text = "Test " + std::to_string(checkLevel + 1);
    // With 10 tests, index 8 gives 9 < 10 and shows the button; index 9 gives 10 < 10 and hides
    // it.
    if (engine::GameObject* button = nextLevelButton.get())
        button->setActive(checkLevel + 1 < std::min(levels.length(), playerPos.length()));
    // Traffic is set both ways here, so a scene saved with it visible still hides it in tests that
    // are not listed.
    if (engine::GameObject* cars = traffic.get())
        cars->setActive(std::find(trafficLevels.begin(), trafficLevels.end(), checkLevel) !=
                        trafficLevels.end());
}

void GamManager::pause() {
    pausepanel->setActive(true);
    engine::Time::setTimeScale(0);
}

void GamManager::resume() {
    pausepanel->setActive(false);
    driveCam->setActive(true);
    engine::Time::setTimeScale(1);
}

void GamManager::Restart() {
    engine::Runtime::current().scenes().loadScene(kGameplaySceneIndex);
    driveCam->setActive(true);
    // Restart can be pressed while pause() holds the scale at 0, and the reloaded scene would then
    // start frozen.
    engine::Time::setTimeScale(1);
}

void GamManager::Home() {
    engine::Runtime::current().scenes().loadScene(kMenuSceneIndex);
}

void GamManager::nextLevel() {
    engine::SettingsStore& store = engine::SettingsStore::current();
    std::string key = currentLevelKey();
    // The number is raised without a look at the scene's lists; levelToServe() fits it to them
    // after the reload.
    store.setInt(key, addSaturated(store.getInt(key), 1));
    engine::log::info("the current  level no is : " + std::to_string(store.getInt(key)));
    Coins = rewardCoins(kCoinReward);
    completePanel->setActive(false);
    // Pressed while paused, the next test would otherwise load frozen, with nothing to unfreeze it.
    engine::Time::setTimeScale(1);
    engine::Runtime::current().scenes().loadScene(kGameplaySceneIndex);
}

void GamManager::LevelFail() {
    // Hides the failed panel; it does not fail the level.
    levelFail->setActive(false);
}

void GamManager::GameCp() {
    engine::ApplicationServices::current().openUrl(std::string(engine::links::kCrossPromotion));
}

void GamManager::GameCp2() {
    engine::ApplicationServices::current().openUrl(std::string(engine::links::kCrossPromotion2));
}

void GamManager::describe(engine::TypeInfo<GamManager>& t) {
    t.field("levelFail", &GamManager::levelFail)
        .field("completePanel", &GamManager::completePanel)
        .field("pausepanel", &GamManager::pausepanel)
        .field("levels", &GamManager::levels)
        .field("playerPos", &GamManager::playerPos)
        .field("player", &GamManager::player)
        .field("driveCam", &GamManager::driveCam)
        .field("mainCanvus", &GamManager::mainCanvus)
        .field("driveCanvus", &GamManager::driveCanvus)
        .field("cutsceneBrainCam", &GamManager::cutsceneBrainCam)
        .field("levelManager", &GamManager::levelManager)
        .field("checkLevel", &GamManager::checkLevel)
        .field("levelNoText", &GamManager::levelNoText)
        .field("Coins", &GamManager::Coins)
        .field("nextLevelButton", &GamManager::nextLevelButton)
        .field("traffic", &GamManager::traffic)
        .field("trafficLevels", &GamManager::trafficLevels)
        .method("pause", &GamManager::pause)
        .method("resume", &GamManager::resume)
        .method("Restart", &GamManager::Restart)
        .method("Home", &GamManager::Home)
        .method("nextLevel", &GamManager::nextLevel)
        .method("LevelFail", &GamManager::LevelFail)
        .method("GameCp", &GamManager::GameCp)
        .method("GameCp2", &GamManager::GameCp2);
}

}  // namespace gameplay
