// failedPanelScript: on the level-failed panel; it shows the coin balance, which a failure leaves alone.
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

    void update() override;

    static void describe(engine::TypeInfo<failedPanelScript>& t);
};

}  // namespace gameplay
