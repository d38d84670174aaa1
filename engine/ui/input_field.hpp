// InputField: a line of text the player types while the field is selected. The text comes from the
// platform's text input, so every keyboard layout and input method types what its keys say (what an input
// method is still composing shows at the caret); keys edit: Backspace and Delete erase, Left, Right, Home
// and End move the caret, Return submits (onSubmit, then onEndEdit as the field lets go). Losing the
// selection ends the edit (onEndEdit).
#pragma once

#include <cstddef>
#include <string>

#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_binding.hpp"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;   // shows the text
    Ref<Graphic> placeholder;  // shown while the text is empty
    int characterLimit = 0;    // characters (not bytes); 0: none
    UiEvent<ArgKind::String> onValueChanged;
    UiEvent<ArgKind::String> onEndEdit;
    UiEvent<ArgKind::String> onSubmit;

    const std::string& text() const { return text_; }
    // Cut to the character limit, the caret at its end; fires onValueChanged when it changed.
    void setText(const std::string& value);
    // Where typing goes: a byte offset into text(), at a character boundary.
    std::size_t caretPosition() const { return caret_; }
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
    void replaceText(std::string value, std::size_t caret);
    void endEdit();
    std::string text_;
    std::size_t caret_ = 0;
    bool focused_ = false;
};

}  // namespace engine
