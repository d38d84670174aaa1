// The carousel routine and the OK buttons' direct choice; an OK does not stop the routine.
#include "frontend/changebackgroud_images.hpp"

#include "engine/core/type_registry.hpp"
#include "gameplay/scene_parts.hpp"

namespace frontend {
namespace {

// Shows one entry of several parallel lists at a time and turns to the next on a timer. The start
// leaves entry 0 visible, matching currentIndex, and launches a routine that hides the current
// entry, advances the index and shows the new one. One index serves all the lists, so modeImages
// and okbtn need at least as many entries as changesImagesDisplay.
constexpr float kSecondsPerEntry = 2;
constexpr int kLabelledEntries = 3;

const std::string& childLabel(const engine::GameObject& button, int child) {
    return gameplay::requiredComponent<engine::Text>(button.transform().getChild(child).gameObject()).text;
}

}  // namespace

void ChangebackgroudImages::setEntry(int i, bool shown) {
    changesImagesDisplay[i]->setActive(shown);
    modeImages[i]->setActive(shown);
    okbtn[i]->setActive(shown);
}

void ChangebackgroudImages::start() {
    for (int i = 0; i < changesImagesDisplay.length(); ++i) setEntry(i, i == 0);
    // With no entries there is nothing to turn; the modulo below would divide by zero.
    if (!changesImagesDisplay.empty()) startCoroutine(carousel());
}

engine::Routine ChangebackgroudImages::carousel() {
    for (;;) {
        co_await engine::WaitForSeconds{kSecondsPerEntry};
        setEntry(currentIndex, false);
        // The remainder wraps the last entry to the first: with 5 entries, 4 becomes (4 + 1) % 5 =
        // 0.
        currentIndex = (currentIndex + 1) % changesImagesDisplay.length();
        setEntry(currentIndex, true);
        // From entry 3 on, the labels keep the text of the last labelled entry, so modebtn may be
        // shorter than the other lists.
        if (currentIndex < kLabelledEntries) {
            objectivetext->text = childLabel(*modebtn[currentIndex], 0);
            modename->text = childLabel(*modebtn[currentIndex], 1);
        }
    }
}

void ChangebackgroudImages::OnOkeyBtn(int n) {
    for (int i = 0; i < changesImagesDisplay.length(); ++i) {
        okbtn[i]->setActive(false);
        changesImagesDisplay[i]->setActive(false);
        modeImages[i]->setActive(false);
    }
    okbtn[n]->setActive(true);
    changesImagesDisplay[n]->setActive(true);
    modeImages[n]->setActive(true);
}

// The carousel loop has no exit of its own; this ends it and hides nothing.
void ChangebackgroudImages::stopFun() {
    stopAllCoroutines();
}

void ChangebackgroudImages::describe(engine::TypeInfo<ChangebackgroudImages>& t) {
    t.field("changesImagesDisplay", &ChangebackgroudImages::changesImagesDisplay)
        .field("modeImages", &ChangebackgroudImages::modeImages)
        .field("modebtn", &ChangebackgroudImages::modebtn)
        .field("okbtn", &ChangebackgroudImages::okbtn)
        .field("objectivetext", &ChangebackgroudImages::objectivetext)
        .field("modename", &ChangebackgroudImages::modename)
        .method("OnOkeyBtn", &ChangebackgroudImages::OnOkeyBtn)
        .method("stopFun", &ChangebackgroudImages::stopFun);
}

}  // namespace frontend
