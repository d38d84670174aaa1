// Toggles and their groups.
#include "engine/ui/toggle.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

// Keeps the toggles of a group exclusive; members are found by scanning the toggles for their
// group reference, not from a list the group holds. A click goes through setIsOn, which may refuse
// to switch off the last toggle that is on, and otherwise stores the state, has the group switch
// the others off and fires the event.
void ToggleGroup::notifyOn(Toggle& on) {
    for (Toggle* t : findObjectsOfType<Toggle>())
        if (t != &on && t->group == this && t->isOn()) t->setIsOn(false);
}

bool ToggleGroup::anyTogglesOn() const {
    for (Toggle* t : findObjectsOfType<Toggle>())
        if (t->group == this && t->isOn()) return true;
    return false;
}

void ToggleGroup::describe(TypeInfo<ToggleGroup>& t) {
    t.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    ToggleGroup* g = group.get();
    if (!on && g && !g->allowSwitchOff && g->isActiveAndEnabled()) {
        // The last toggle that is on stays on; turning one on turns the others off through the group.
        bool another = false;
        for (Toggle* t : findObjectsOfType<Toggle>())
            if (t != this && t->group == g && t->isOn()) another = true;
        if (!another) return;
    }
    // Stored before the group is told: each toggle switched off there looks for another that is
    // on, and finds this one.
    isOn_ = on;
    if (on && g) g->notifyOn(*this);
    onValueChanged.invoke(on);
}

void Toggle::onPointerClick(PointerEventData& data) {
    if (data.button == 0 && isInteractable()) setIsOn(!isOn_);
}

void Toggle::lateUpdate() {
    Selectable::lateUpdate();
    // Polled each frame, so changes made without notification show too.
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn_) g->setEnabled(isOn_);
}

void Toggle::describe(TypeInfo<Toggle>& t) {
    t.base<Selectable>()
        .field("isOn", &Toggle::isOn_)
        .field("onValueChanged", &Toggle::onValueChanged)
        .field("group", &Toggle::group)
        .field("graphic", &Toggle::graphic)
        .method("setIsOn", &Toggle::setIsOn);
}

}  // namespace engine
