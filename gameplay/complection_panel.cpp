// The completion reward and the panel's coin label.
#include "gameplay/complection_panel.hpp"

#include <string>

#include "engine/core/type_registry.hpp"
#include "engine/store/settings_store.hpp"
#include "gameplay/progress_keys.hpp"

namespace gameplay {

// Pays the reward whenever the panel is enabled and shows the balance from the settings store.
void ComplectionPanel::onEnable() {
    coinscollection = rewardCoins(kCoinReward);
    coinsText->text = std::to_string(engine::SettingsStore::current().getInt(kCoinsKey));
}

void ComplectionPanel::start() {
    coinscollection = engine::SettingsStore::current().getInt(kCoinsKey);
}

void ComplectionPanel::update() {
    // The label follows the store, not coinscollection, which is set only in onEnable() and
    // start() and so can differ from it.
    coinsText->text = std::to_string(engine::SettingsStore::current().getInt(kCoinsKey));
}

void ComplectionPanel::describe(engine::TypeInfo<ComplectionPanel>& t) {
    t.field("coinsText", &ComplectionPanel::coinsText);
}

}  // namespace gameplay
