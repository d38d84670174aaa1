// Editing, submitting and showing an input field's text.
#include "engine/ui/input_field.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {
namespace {

// The character a key types on a US layout, or 0.
char typed(KeyCode key, bool shift) {
    int k = static_cast<int>(key);
    if (k >= static_cast<int>(KeyCode::A) && k <= static_cast<int>(KeyCode::Z))
        return static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(KeyCode::A)));
    if (k >= static_cast<int>(KeyCode::Alpha0) && k <= static_cast<int>(KeyCode::Alpha9) && !shift)
        return static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0)));
    switch (key) {
        case KeyCode::Space:
            return ' ';
        case KeyCode::Minus:
            return shift ? '_' : '-';
        case KeyCode::Equals:
            return shift ? '+' : '=';
        case KeyCode::Comma:
            return shift ? '<' : ',';
        case KeyCode::Period:
            return shift ? '>' : '.';
        case KeyCode::Slash:
            return shift ? '?' : '/';
        default:
            return 0;
    }
}

}  // namespace

void InputField::setText(const std::string& value) {
    std::string cut = characterLimit > 0 && value.size() > static_cast<std::size_t>(characterLimit)
                          ? value.substr(0, static_cast<std::size_t>(characterLimit))
                          : value;
    if (cut == text_) return;
    text_ = std::move(cut);
    onValueChanged.invoke(text_);
}

void InputField::onSelect(PointerEventData& data) {
    Selectable::onSelect(data);
    if (isInteractable()) focused_ = true;
}

void InputField::onDeselect(PointerEventData& data) {
    Selectable::onDeselect(data);
    endEdit();
}

void InputField::endEdit() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.invoke(text_);
}

void InputField::submit() {
    if (!focused_) return;
    onSubmit.invoke(text_);
    EventSystem* events = EventSystem::current();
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
    std::string edited = text_;
    if (Input::getKeyDown(KeyCode::Backspace) && !edited.empty()) edited.pop_back();
    bool shift = Input::getKey(KeyCode::LeftShift) || Input::getKey(KeyCode::RightShift);
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Slash); ++k)
        if (char c = typed(static_cast<KeyCode>(k), shift); c && Input::getKeyDown(static_cast<KeyCode>(k)))
            edited += c;
    setText(edited);
}

void InputField::lateUpdate() {
    Selectable::lateUpdate();
    if (Text* shown = textComponent.get()) shown->text = text_;
    if (Graphic* hint = placeholder.get(); hint && hint->enabled() != text_.empty())
        hint->setEnabled(text_.empty());
}

void InputField::describe(TypeInfo<InputField>& t) {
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
