// Every handler plays the shared click sound first; a page left open stays active inside the hidden display.
#include "frontend/learn_sign_script.hpp"

#include "engine/core/type_registry.hpp"
#include "frontend/main_menu.hpp"

namespace frontend {

// Moves the player between the mode selection, the sign panel and the learning display with its
// three pages. The page buttons share showPage, while the two back buttons switch panels
// themselves. Main_Menu::instance must be set before any of this runs, as it supplies the click
// sound and the coin text. That text is copied once here, so later changes to it do not show.
void LearnSignScript::start() {
    coins->text = Main_Menu::instance->coinsText->text;
}

void LearnSignScript::BackButonSignPanel() {
    Main_Menu::instance->ClickSound();
    signPanel->setActive(false);
    modeSelection->setActive(true);
}

void LearnSignScript::BackButonLearnSignPanel() {
    Main_Menu::instance->ClickSound();
    signPanel->setActive(true);
    learningSign->setActive(false);
}

// Pass one of the three page members itself, not a copy: the loop tells pages apart by address, so
// a copy would match none and the page just shown would be hidden again.
void LearnSignScript::showPage(const engine::Ref<engine::GameObject>& shown) {
    Main_Menu::instance->ClickSound();
    learningSign->setActive(true);
    shown->setActive(true);
    for (const engine::Ref<engine::GameObject>* page : {&infomationalPanel, &warningPanel, &mustfollowpanel})
        if (page != &shown) (*page)->setActive(false);
}

void LearnSignScript::InformationPanelOn() {
    showPage(infomationalPanel);
}

void LearnSignScript::WarningPanelOn() {
    showPage(warningPanel);
}

void LearnSignScript::MustfollowPanelOn() {
    showPage(mustfollowpanel);
}

void LearnSignScript::describe(engine::TypeInfo<LearnSignScript>& t) {
    t.field("signPanel", &LearnSignScript::signPanel)
        .field("learningSign", &LearnSignScript::learningSign)
        .field("modeSelection", &LearnSignScript::modeSelection)
        .field("infomationalPanel", &LearnSignScript::infomationalPanel)
        .field("warningPanel", &LearnSignScript::warningPanel)
        .field("mustfollowpanel", &LearnSignScript::mustfollowpanel)
        .field("coins", &LearnSignScript::coins)
        .method("BackButonSignPanel", &LearnSignScript::BackButonSignPanel)
        .method("BackButonLearnSignPanel", &LearnSignScript::BackButonLearnSignPanel)
        .method("InformationPanelOn", &LearnSignScript::InformationPanelOn)
        .method("WarningPanelOn", &LearnSignScript::WarningPanelOn)
        .method("MustfollowPanelOn", &LearnSignScript::MustfollowPanelOn);
}

}  // namespace frontend
