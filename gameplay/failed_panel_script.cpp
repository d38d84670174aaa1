// The failed panel's coin label, read from the store every frame.
#include "gameplay/failed_panel_script.hpp"

#include <string>

#include "engine/core/type_registry.hpp"
#include "engine/store/settings_store.hpp"
#include "gameplay/progress_keys.hpp"

namespace gameplay {

void failedPanelScript::update() {
    rewardedCoins->text = std::to_string(engine::SettingsStore::current().getInt(kCoinsKey));
}

void failedPanelScript::describe(engine::TypeInfo<failedPanelScript>& t) {
    t.field("rewardedCoins", &failedPanelScript::rewardedCoins);
}

}  // namespace gameplay
