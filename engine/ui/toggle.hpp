// Toggle: an on/off control that flips on click and reports its new value; toggles sharing a ToggleGroup
// act as radio buttons.
#pragma once

#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_binding.hpp"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
public:
    // With this off, clicking the one toggle that is on leaves it on.
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off.
    void notifyOn(Toggle& on);
    bool anyTogglesOn() const;

    static void describe(TypeInfo<ToggleGroup>& t);
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UiEvent<ArgKind::Bool> onValueChanged;
    Ref<ToggleGroup> group;
    Ref<Graphic> graphic;  // shown while on (a check mark)

    bool isOn() const { return isOn_; }
    // Fires onValueChanged when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    void onPointerClick(PointerEventData& data) override;
    void lateUpdate() override;

    static void describe(TypeInfo<Toggle>& t);

private:
    bool isOn_ = true;
};

}  // namespace engine
