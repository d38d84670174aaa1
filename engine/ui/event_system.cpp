// Pointer dispatch: press, drag, release and click, selection, and the handler lookup.
#include "engine/ui/event_system.hpp"

#include <vector>

#include "engine/core/callback_guard.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/raycaster.hpp"

namespace engine {
namespace {

bool takesEvents(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
}

template <class H, class F>
bool dispatch(GameObject& target, const char* callback, F&& call) {
    // Handles, because a handler may destroy its neighbours or add components to the object.
    std::vector<Ref<Component>> components;
    for (const auto& c : target.components()) components.emplace_back(c.get());
    bool handled = false;
    for (const Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (!c || !takesEvents(*c)) continue;
        if (auto* h = dynamic_cast<H*>(c)) {
            guardedCall(*c, callback, [&] { call(*h); });
            handled = true;
        }
    }
    return handled;
}

template <class H>
bool hasHandler(const GameObject& go) {
    for (const auto& c : go.components())
        if (c->alive() && dynamic_cast<H*>(c.get()) && takesEvents(*c)) return true;
    return false;
}

}  // namespace

EventSystem* EventSystem::current() {
    return findInCurrentContext<EventSystem>();
}

void EventSystem::onEnable() {
    EventSystem* existing = current();
    if (existing && existing != this) {
        log::warning("a second EventSystem on \"" + gameObject().path() + "\" stays idle; \"" +
                     existing->gameObject().path() + "\" is the current one");
        return;
    }
    // Every way out of the scene (disable, deactivate, destroy, the scene's end) passes onDisable, which
    // withdraws it again, so the context never holds a dead one.
    if (EngineContext* context = currentContext()) context->provide<EventSystem>(this);
}

void EventSystem::onDisable() {
    if (EngineContext* context = currentContext()) context->withdraw(this);
}

bool EventSystem::execute(GameObject& target, PointerEvent kind, PointerEventData& data) {
    switch (kind) {
        case PointerEvent::PointerEnter:
            return dispatch<IPointerEnterHandler>(target, "onPointerEnter",
                                                  [&](auto& h) { h.onPointerEnter(data); });
        case PointerEvent::PointerExit:
            return dispatch<IPointerExitHandler>(target, "onPointerExit",
                                                 [&](auto& h) { h.onPointerExit(data); });
        case PointerEvent::PointerDown:
            return dispatch<IPointerDownHandler>(target, "onPointerDown",
                                                 [&](auto& h) { h.onPointerDown(data); });
        case PointerEvent::PointerUp:
            return dispatch<IPointerUpHandler>(target, "onPointerUp", [&](auto& h) { h.onPointerUp(data); });
        case PointerEvent::PointerClick:
            return dispatch<IPointerClickHandler>(target, "onPointerClick",
                                                  [&](auto& h) { h.onPointerClick(data); });
        case PointerEvent::Select:
            return dispatch<ISelectHandler>(target, "onSelect", [&](auto& h) { h.onSelect(data); });
        case PointerEvent::Deselect:
            return dispatch<IDeselectHandler>(target, "onDeselect", [&](auto& h) { h.onDeselect(data); });
        case PointerEvent::BeginDrag:
            return dispatch<IDragHandler>(target, "onBeginDrag", [&](auto& h) { h.onBeginDrag(data); });
        case PointerEvent::Drag:
            return dispatch<IDragHandler>(target, "onDrag", [&](auto& h) { h.onDrag(data); });
        case PointerEvent::EndDrag:
            return dispatch<IDragHandler>(target, "onEndDrag", [&](auto& h) { h.onEndDrag(data); });
        case PointerEvent::Scroll:
            return dispatch<IScrollHandler>(target, "onScroll", [&](auto& h) { h.onScroll(data); });
    }
    return false;
}

GameObject* EventSystem::findHandler(GameObject& from, PointerEvent kind) {
    for (Transform* t = &from.transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        bool found = false;
        switch (kind) {
            case PointerEvent::PointerEnter:
                found = hasHandler<IPointerEnterHandler>(go);
                break;
            case PointerEvent::PointerExit:
                found = hasHandler<IPointerExitHandler>(go);
                break;
            case PointerEvent::PointerDown:
                found = hasHandler<IPointerDownHandler>(go);
                break;
            case PointerEvent::PointerUp:
                found = hasHandler<IPointerUpHandler>(go);
                break;
            case PointerEvent::PointerClick:
                found = hasHandler<IPointerClickHandler>(go);
                break;
            case PointerEvent::Select:
                found = hasHandler<ISelectHandler>(go);
                break;
            case PointerEvent::Deselect:
                found = hasHandler<IDeselectHandler>(go);
                break;
            case PointerEvent::BeginDrag:
            case PointerEvent::Drag:
            case PointerEvent::EndDrag:
                found = hasHandler<IDragHandler>(go);
                break;
            case PointerEvent::Scroll:
                found = hasHandler<IScrollHandler>(go);
                break;
        }
        if (found) return &go;
    }
    return nullptr;
}

void EventSystem::setSelectedGameObject(GameObject* object) {
    setSelectedGameObject(object, pointer_);
}

void EventSystem::setSelectedGameObject(GameObject* object, PointerEventData& data) {
    if (changingSelection_) {
        log::error(
            "EventSystem: setSelectedGameObject was called from a select or deselect handler; ignored");
        return;
    }
    GameObject* previous = selected_.get();
    if (previous == object) return;
    changingSelection_ = true;
    selected_ = Ref<GameObject>(object);
    if (previous) execute(*previous, PointerEvent::Deselect, data);
    if (object && object->alive()) execute(*object, PointerEvent::Select, data);
    changingSelection_ = false;
}

void EventSystem::process() {
    PointerEventData& d = pointer_;
    d.eventSystem = Ref<EventSystem>(this);
    Vector2 position = Input::mousePosition();
    d.delta = position - d.position;
    d.position = position;
    d.button = 0;
    std::optional<PointerHit> hit = Raycaster::raycastAll(position);
    d.pointerCurrentRaycast = hit ? *hit : PointerHit{};
    GameObject* over = hit ? hit->object.get() : nullptr;

    if (GameObject* entered = d.pointerEnter.get(); entered != over) {
        d.pointerEnter = Ref<GameObject>(over);
        if (entered) execute(*entered, PointerEvent::PointerExit, d);
        if (over && over->alive()) execute(*over, PointerEvent::PointerEnter, d);
    }
    if (Input::getMouseButtonDown(0)) press(over);
    if (Input::getMouseButton(0)) moveWhilePressed();
    if (Input::getMouseButtonUp(0)) release(over);

    float steps = Input::mouseScrollDelta();
    if (steps != 0 && over && over->alive()) {
        if (GameObject* target = findHandler(*over, PointerEvent::Scroll)) {
            d.scrollDelta = {0, steps};
            execute(*target, PointerEvent::Scroll, d);
        }
    }
    d.scrollDelta = {};
}

void EventSystem::press(GameObject* over) {
    PointerEventData& d = pointer_;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.eligibleForClick = true;
    d.dragging = false;
    d.pointerPress = Ref<GameObject>(over);
    d.pointerDrag = nullptr;
    // A press on something that cannot be selected (or on nothing) clears the selection.
    setSelectedGameObject(over && hasHandler<ISelectHandler>(*over) ? over : nullptr, d);
    if (!over || !over->alive()) return;
    execute(*over, PointerEvent::PointerDown, d);
    if (over->alive()) d.pointerDrag = Ref<GameObject>(findHandler(*over, PointerEvent::Drag));
}

void EventSystem::moveWhilePressed() {
    PointerEventData& d = pointer_;
    GameObject* drag = d.pointerDrag.get();
    if (!drag || d.delta == Vector2{}) return;
    if (!d.dragging) {
        bool threshold = false;
        for (const auto& c : drag->components())
            if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && c->alive() && h->useDragThreshold())
                threshold = true;
        if (threshold && (d.position - d.pressPosition).magnitude() < pixelDragThreshold) return;
        d.dragging = true;
        execute(*drag, PointerEvent::BeginDrag, d);
        // Dragging a scroll view through a button must not click the button when the pointer lifts.
        if (GameObject* pressed = d.pointerPress.get(); pressed && pressed != drag) {
            execute(*pressed, PointerEvent::PointerUp, d);
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    if (GameObject* target = d.pointerDrag.get()) execute(*target, PointerEvent::Drag, d);
}

void EventSystem::release(GameObject* over) {
    PointerEventData& d = pointer_;
    if (GameObject* pressed = d.pointerPress.get()) {
        execute(*pressed, PointerEvent::PointerUp, d);
        if (d.eligibleForClick && pressed == over && pressed->alive()) {
            ++d.clickCount;
            execute(*pressed, PointerEvent::PointerClick, d);
        }
    }
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging) execute(*drag, PointerEvent::EndDrag, d);
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
}

void EventSystem::describe(TypeInfo<EventSystem>& t) {
    t.field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

}  // namespace engine
