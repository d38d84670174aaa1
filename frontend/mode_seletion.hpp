// ModeSeletion: the mode panel's buttons. A mode button stores the mode under "ModeNo"; OK leads to the
// level panel, the open-world OK to the loading panel and the gameplay scene; the panel's coin label
// follows the menu's.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class ModeSeletion : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> VehiclePanel;
    engine::Ref<engine::GameObject> ModePanel;
    engine::Ref<engine::GameObject> LevelPanel;
    engine::Ref<engine::GameObject> signPanel;
    engine::Ref<engine::GameObject> loadingpanel;
    engine::Ref<engine::Text> coins;

    void update() override;

    void Selectmode(int Num);
    void OkeyButton();
    void OpenworldOkey();
    void movenextscene();
    void SignPanel();
    void BackButton();
    void DirBikeCp();

    static void describe(engine::TypeInfo<ModeSeletion>& t);
};

}  // namespace frontend
