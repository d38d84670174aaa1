// LevelSelection: the level panel's buttons. A level button stores its level under the chosen mode's level
// key, shows the loading panel and loads the gameplay scene 5 seconds later. Any level can be chosen.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class LevelSelection : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> loadingscreen;
    engine::Ref<engine::GameObject> levelSelectionPanel;
    engine::Ref<engine::GameObject> modeSelectionPanel;
    engine::Ref<engine::Text> coinText;

    void start() override;

    void LevelSelect(int num);
    void BackButton();
    void movenextscene();

    static void describe(engine::TypeInfo<LevelSelection>& t);
};

}  // namespace frontend
