// The failed panel's coin label, read from the store every frame, and its broken rule.
#include "gameplay/failed_panel_script.hpp"

#include <string>

#include "engine/core/type_registry.hpp"
#include "engine/store/settings_store.hpp"
#include "gameplay/broken_rules.hpp"
#include "gameplay/gam_manager.hpp"
#include "gameplay/player_script.hpp"
#include "gameplay/progress_keys.hpp"

namespace gameplay {

// Refreshes the coin label and the broken rule's text each frame, so neither depends on when the
// panel was shown.
void failedPanelScript::update() {
    rewardedCoins->text = std::to_string(engine::SettingsStore::current().getInt(kCoinsKey));
    engine::Text* rule = ruleText.get();
    if (!rule) return;
    // The tag is reached through the manager, its player car and that car's PlayerScript; a null
    // at any of these steps clears the line instead of leaving an old text on it.
    const GamManager* manager = GamManager::instance.get();
    const engine::GameObject* car = manager ? manager->player.get() : nullptr;
    const PlayerScript* rules = car ? car->getComponent<PlayerScript>() : nullptr;
    rule->text = rules ? std::string(brokenRuleText(rules->brokenRule())) : std::string();
}

void failedPanelScript::describe(engine::TypeInfo<failedPanelScript>& t) {
    t.field("rewardedCoins", &failedPanelScript::rewardedCoins)
        .field("ruleText", &failedPanelScript::ruleText);
}

}  // namespace gameplay
