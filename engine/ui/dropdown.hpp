// Dropdown: shows the chosen option; a click opens a list (a child object named "Dropdown List" with one
// Toggle entry per option, drawn above the rest of the UI). Choosing an entry sets the value and closes
// the list; a press anywhere outside closes it too. Closing destroys the list.
#pragma once

#include <string>

#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_binding.hpp"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    static constexpr const char* kListName = "Dropdown List";
    static constexpr int kListSortOrder = 30000;

    List<std::string> options;
    UiEvent<ArgKind::Int> onValueChanged;
    Ref<Text> captionText;
    float itemHeight = 30;  // canvas units per entry
    int itemFontSize = 14;

    int value() const;
    // Clamped to the options; fires onValueChanged when it changed.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    bool isExpanded() const { return static_cast<bool>(list_); }
    void show();
    void hide();
    // An entry was chosen: set the value and close.
    void choose(int index);

    void onPointerClick(PointerEventData& data) override;
    void update() override;
    void lateUpdate() override;
    void onDisable() override;

    static void describe(TypeInfo<Dropdown>& t);

private:
    int clamped(int index) const;
    Ref<GameObject> list_;
    int value_ = 0;
};

// On each entry of an open list: tells the dropdown which option was clicked.
class DropdownItem : public Behaviour, public IPointerClickHandler {
public:
    Ref<Dropdown> dropdown;
    int index = 0;
    void onPointerClick(PointerEventData& data) override;
    static void describe(TypeInfo<DropdownItem>& t);
};

}  // namespace engine
