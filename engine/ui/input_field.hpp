// InputField: a line of text the player types while the field is selected. Return submits it (onSubmit,
// then onEndEdit as the field lets go); losing the selection ends the edit (onEndEdit). Typing reads key
// presses (letters, digits, space and common punctuation, Shift for capitals) until the input layer
// delivers text events.
#pragma once

#include <string>

#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_binding.hpp"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // 0: none
    UiEvent<ArgKind::String> onValueChanged;
    UiEvent<ArgKind::String> onEndEdit;
    UiEvent<ArgKind::String> onSubmit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; fires onValueChanged when it changed.
    void setText(const std::string& value);
    bool isFocused() const { return focused_; }
    // Submits as Return does, when the field is focused.
    void submit();

    void onSelect(PointerEventData& data) override;
    void onDeselect(PointerEventData& data) override;
    void onPointerClick(PointerEventData&) override {}
    void update() override;
    void lateUpdate() override;

    static void describe(TypeInfo<InputField>& t);

private:
    void endEdit();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine
