// Dropdown value rules and the list it builds and destroys.
#include "engine/ui/dropdown.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"

namespace engine {
namespace {

// Builds a dropdown's list out of ordinary scene objects while it is open and throws them away
// when it closes. A click on the control calls show, which creates the list under the dropdown
// with one entry per option; a click on an entry goes through choose, which stores the value and
// hides the list. list_ tells whether a list is open, so a second show does nothing. The stored
// index is clamped again when value reads it, because options can change after it was set.
template <class T>
T& ensure(GameObject& go) {
    if (T* existing = go.getComponent<T>()) return *existing;
    return go.addComponent<T>();
}

RectTransform& place(GameObject& go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                     Vector2 size) {
    auto& rt = ensure<RectTransform>(go);
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

}  // namespace

int Dropdown::clamped(int index) const {
    // std::clamp needs a lower bound that is not above the upper one, and without options the
    // upper bound would be -1. With three options, index 7 becomes 2 and -4 becomes 0.
    if (options.empty()) return 0;
    return std::clamp(index, 0, options.length() - 1);
}

int Dropdown::value() const {
    return clamped(value_);
}

void Dropdown::setValueWithoutNotify(int index) {
    value_ = clamped(index);
}

void Dropdown::setValue(int index) {
    // The comparison uses the clamped old value, not the raw value_. If value_ is 5 and only three
    // options remain, setValue(2) stores 2 but fires nothing, since readers already saw 2.
    int before = value();
    value_ = clamped(index);
    if (value_ != before) onValueChanged.invoke(value_);
}

void Dropdown::show() {
    if (list_ || !isInteractable()) return;
    Scene* scene = gameObject().scene();
    if (!scene) return;
    GameObject& list = scene->createObject(kListName, &transform());
    float height = itemHeight * static_cast<float>(options.size());
    // Anchored to the dropdown's bottom edge with the pivot at its own top, the list hangs below
    // and takes the dropdown's width. Five options at 30 units make it 150 high.
    place(list, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, height});
    auto& layer = ensure<Canvas>(list);
    layer.overrideSorting = true;
    layer.sortOrder = kListSortOrder;
    ensure<Image>(list).color = Color::white();
    for (int i = 0; i < options.length(); ++i) {
        GameObject& item =
            scene->createObject("Item " + std::to_string(i) + ": " + options[i], &list.transform());
        // Each entry hangs from the list's top edge: at 30 units per entry, entry 2 starts at -60
        // and ends at -90.
        place(item, {0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight * static_cast<float>(i)}, {0, itemHeight});
        auto& background = ensure<Image>(item);
        auto& toggle = ensure<Toggle>(item);
        toggle.setIsOnWithoutNotify(i == value());
        toggle.targetGraphic = Ref<Graphic>(&background);
        auto& entry = ensure<DropdownItem>(item);
        entry.dropdown = Ref<Dropdown>(this);
        entry.index = i;
        GameObject& label = scene->createObject("Item Label", &item.transform());
        place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0});
        auto& text = ensure<Text>(label);
        text.text = options[i];
        text.fontSize = itemFontSize;
        text.alignment = TextAnchor::MiddleLeft;
    }
    list_ = Ref<GameObject>(&list);
}

void Dropdown::hide() {
    GameObject* list = list_.get();
    // Cleared before the object is touched, so isExpanded is already false if deactivating the
    // list calls back into this dropdown.
    list_ = nullptr;
    if (!list) return;
    // Hidden at once, so nothing hits it for the rest of the frame; destroyed at the frame's end.
    list->setActive(false);
    destroy(*list);
}

void Dropdown::choose(int index) {
    setValue(index);
    hide();
}

void Dropdown::onPointerClick(PointerEventData& data) {
    if (data.button != 0 || !isInteractable()) return;
    if (isExpanded())
        hide();
    else
        show();
}

void Dropdown::update() {
    EventSystem* events = EventSystem::current();
    if (!list_ || !events) return;
    // The list is a child, so a press on an entry is a press inside.
    for (const Ref<GameObject>& pressed : events->pressedThisFrame())
        if (!pressed || !pressed->transform().isChildOf(transform())) {
            // A press that hit nothing is recorded as an empty reference and closes the list as
            // well.
            hide();
            return;
        }
}

void Dropdown::lateUpdate() {
    Selectable::lateUpdate();
    if (Text* caption = captionText.get(); caption && !options.empty()) caption->text = options[value()];
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    hide();
}

void Dropdown::describe(TypeInfo<Dropdown>& t) {
    t.base<Selectable>()
        .field("options", &Dropdown::options)
        .field("value", &Dropdown::value_)
        .field("onValueChanged", &Dropdown::onValueChanged)
        .field("captionText", &Dropdown::captionText)
        .field("itemHeight", &Dropdown::itemHeight)
        .field("itemFontSize", &Dropdown::itemFontSize)
        .method("setValue", &Dropdown::setValue)
        .method("show", &Dropdown::show)
        .method("hide", &Dropdown::hide);
}

void DropdownItem::onPointerClick(PointerEventData& data) {
    if (data.button != 0) return;
    if (Dropdown* d = dropdown.get()) d->choose(index);
}

void DropdownItem::describe(TypeInfo<DropdownItem>& t) {
    t.field("dropdown", &DropdownItem::dropdown).field("index", &DropdownItem::index);
}

}  // namespace engine
