// LearnSignScript: the sign menu with its three categories (informational, warning, must-follow) and the
// sign display that shows one category's page at a time.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"

namespace engine {
template <class T>
class TypeInfo;
}

namespace frontend {

class LearnSignScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> signPanel;
    engine::Ref<engine::GameObject> modeSelection;
    engine::Ref<engine::GameObject> learningSign;
    engine::Ref<engine::GameObject> infomationalPanel;
    engine::Ref<engine::GameObject> warningPanel;
    engine::Ref<engine::GameObject> mustfollowpanel;
    engine::Ref<engine::Text> coins;

    void start() override;

    void BackButonSignPanel();
    void BackButonLearnSignPanel();
    void InformationPanelOn();
    void WarningPanelOn();
    void MustfollowPanelOn();

    static void describe(engine::TypeInfo<LearnSignScript>& t);

private:
    // Click sound, the sign display, and the one page of `shown`.
    void showPage(const engine::Ref<engine::GameObject>& shown);
};

}  // namespace frontend
