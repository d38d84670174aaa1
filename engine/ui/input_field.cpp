// Editing, submitting and showing an input field's text.
#include "engine/ui/input_field.hpp"

#include <algorithm>
#include <string_view>

#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// True for the bytes of a UTF-8 character after its first, which have the form 10xxxxxx. In the
// pair C3 A9, A9 masks to 80 and C3 to C0, so only A9 continues.
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Steps back one byte, then on over continuation bytes to the character's first: from 3 in the
// bytes 61 C3 A9 it passes 2 and stops at 1.
std::size_t previousCharacter(const std::string& s, std::size_t at) {
    if (at == 0) return 0;
    do --at;
    while (at > 0 && continuation(s[at]));
    return at;
}

std::size_t nextCharacter(const std::string& s, std::size_t at) {
    if (at >= s.size()) return s.size();
    do ++at;
    while (at < s.size() && continuation(s[at]));
    return at;
}

// The byte offset after the first `count` characters.
std::size_t afterCharacters(const std::string& s, std::size_t count) {
    // A count beyond the text's length gives its size.
    std::size_t at = 0;
    for (; at < s.size() && count > 0; --count) at = nextCharacter(s, at);
    return at;
}

std::size_t characters(const std::string& s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return !continuation(c); }));
}

// A line holds no control characters, whatever a layout sends as text (a tab, a line break).
std::string printable(std::string_view typed) {
    std::string out;
    // The cast keeps bytes from 0x80 up from comparing as negative where char is signed; without
    // it multi-byte characters would be dropped.
    for (char c : typed)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}

}  // namespace

void InputField::setText(const std::string& value) {
    replaceText(value, value.size());
}

void InputField::replaceText(std::string value, std::size_t caret) {
    if (characterLimit > 0) value.resize(afterCharacters(value, static_cast<std::size_t>(characterLimit)));
    // Set before the comparison below, since the arrow keys move the caret while the text stays
    // equal.
    caret_ = std::min(caret, value.size());
    if (value == text_) return;
    // Stored before the event, so a listener that reads text() gets the new value.
    text_ = std::move(value);
    onValueChanged.invoke(text_);
}

void InputField::onSelect(PointerEventData& data) {
    Selectable::onSelect(data);
    if (!isInteractable()) return;
    focused_ = true;
    caret_ = text_.size();
}

void InputField::onDeselect(PointerEventData& data) {
    Selectable::onDeselect(data);
    endEdit();
}

void InputField::endEdit() {
    if (!focused_) return;
    // Cleared before the event, so a call that comes while listeners run returns at once and
    // onEndEdit fires once per edit.
    focused_ = false;
    onEndEdit.invoke(text_);
}

void InputField::submit() {
    if (!focused_) return;
    onSubmit.invoke(text_);
    EventSystem* events = EventSystem::current();
    // Giving up the selection ends the edit through onDeselect(); a focused field that is not the
    // selected object has to end it directly.
    if (events && events->currentSelectedGameObject() == &gameObject())
        events->setSelectedGameObject(nullptr);
    else
        endEdit();
}

void InputField::update() {
    if (!focused_) return;
    if (!isInteractable()) {
        endEdit();
        return;
    }
    if (Input::getKeyDown(KeyCode::Return)) {
        submit();
        return;
    }
    if (auto* rect = gameObject().getComponent<RectTransform>()) Input::requestTextInput(rect->screenRect());
    // The frame's edits are made on a copy and stored together, so onValueChanged fires at most
    // once for them.
    std::string edited = text_;
    // Scene data writes text_ without touching caret_, and an insert past the end would throw.
    std::size_t caret = std::min(caret_, edited.size());
    std::string typed = printable(Input::typedText());
    if (characterLimit > 0) {
        // What the limit has no room for is dropped, not the end of the text.
        std::size_t limit = static_cast<std::size_t>(characterLimit), have = characters(edited);
        // With limit 5 and 4 characters present, typing "abc" adds "a". The comparison keeps the
        // unsigned subtraction from wrapping when the text is already over the limit.
        typed.resize(afterCharacters(typed, limit > have ? limit - have : 0));
    }
    // Typing goes in before the keys act, so a Backspace in the same frame erases the last
    // character typed.
    edited.insert(caret, typed);
    caret += typed.size();
    if (Input::getKeyDown(KeyCode::Backspace) && caret > 0) {
        std::size_t from = previousCharacter(edited, caret);
        edited.erase(from, caret - from);
        caret = from;
    }
    // At the end of the text nextCharacter() returns the size, so this erases nothing.
    if (Input::getKeyDown(KeyCode::Delete)) edited.erase(caret, nextCharacter(edited, caret) - caret);
    if (Input::getKeyDown(KeyCode::Left)) caret = previousCharacter(edited, caret);
    if (Input::getKeyDown(KeyCode::Right)) caret = nextCharacter(edited, caret);
    if (Input::getKeyDown(KeyCode::Home)) caret = 0;
    if (Input::getKeyDown(KeyCode::End)) caret = edited.size();
    replaceText(std::move(edited), caret);
}

void InputField::lateUpdate() {
    Selectable::lateUpdate();
    std::string composing = focused_ ? printable(Input::compositionText()) : std::string();
    std::size_t caret = std::min(caret_, text_.size());
    if (Text* shown = textComponent.get()) {
        // The composition is only shown, never put into text_: "ab" with the caret at 1 and "x"
        // composing shows "axb", caret at 2.
        shown->text = focused_ ? text_.substr(0, caret) + composing + text_.substr(caret) : text_;
        shown->caret = focused_ ? caret + composing.size() : std::string::npos;
    }
    // Sets the state only when it differs; the placeholder gives way as soon as composing starts,
    // though the text is still empty.
    if (Graphic* hint = placeholder.get(); hint && hint->enabled() != (text_.empty() && composing.empty()))
        hint->setEnabled(text_.empty() && composing.empty());
}

void InputField::describe(TypeInfo<InputField>& t) {
    // The field binds text_ directly, so loading a text neither cuts it to the limit nor fires
    // onValueChanged, unlike setText().
    t.base<Selectable>()
        .field("text", &InputField::text_)
        .field("textComponent", &InputField::textComponent)
        .field("placeholder", &InputField::placeholder)
        .field("characterLimit", &InputField::characterLimit)
        .field("onValueChanged", &InputField::onValueChanged)
        .field("onEndEdit", &InputField::onEndEdit)
        .field("onSubmit", &InputField::onSubmit)
        .method("setText", &InputField::setText)
        .method("submit", &InputField::submit);
}

}  // namespace engine
