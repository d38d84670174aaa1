// ComplectionPanel: on the level-complete panel. Every time the panel is shown it pays the completion
// reward and shows the coin balance, which it keeps up to date while the panel stays up.
#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace gameplay {

class ComplectionPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> coinsText;

    void onEnable() override;
    void start() override;
    void update() override;

    int coins() const { return coinscollection; }

    static void describe(engine::TypeInfo<ComplectionPanel>& t);

private:
    int coinscollection = 0;
};

}  // namespace gameplay
