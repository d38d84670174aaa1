// failedPanelScript: on the level-failed panel; it shows the coin balance, which a failure leaves alone,
// and names the rule that was broken.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class failedPanelScript : public engine::Behaviour {
public:
    engine::Ref<engine::Text> rewardedCoins;
    // The line that names the broken rule, from the player car's rules. Optional.
    engine::Ref<engine::Text> ruleText;

    void update() override;

    static void describe(engine::TypeInfo<failedPanelScript>& t);
};

}  // namespace gameplay
