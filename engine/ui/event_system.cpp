// Pointer dispatch: per-pointer hover, press, drag, release and click, selection, and the handler lookup.
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/callback_guard.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input_state.hpp"
#include "engine/ui/raycaster.hpp"

namespace engine {
namespace {

// Turns sampled mouse and touch input into handler calls on scene objects. For each pointer,
// process first casts a ray and updates hover through point, then runs press, moveWhilePressed and
// release on that pointer's PointerEventData, which carries the press, click and drag targets from
// one frame to the next. findHandler picks the object by walking up from the hit, and execute
// calls the handlers on that object alone. Handlers may destroy objects or change the hierarchy,
// so targets are kept as Ref and looked up again between calls.
bool takesEvents(Component& c) {
    auto* b = dynamic_cast<Behaviour*>(&c);
    return !b || b->isActiveAndEnabled();
}

// Calls every matching component, not just the first. The list is fixed before the first call, so
// a component added by a handler misses this event, while one destroyed or disabled by an earlier
// handler is skipped when its turn comes. The result is true once a handler was called, even if
// that call failed.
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

// Applies the same test as dispatch without calling anything, so an object whose only matching
// handler is disabled is passed over and the search goes on to its parent.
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

// Sends one event to one object. The three drag kinds share IDragHandler, so a component that
// takes one of them takes them all.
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

// Starts with `from` itself and climbs to the root. For a label inside a button, a click search
// that starts at the label finds the button if the label has no click handler of its own.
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
    setSelectedGameObject(object, mouse_);
}

void EventSystem::setSelectedGameObject(GameObject* object, PointerEventData& data) {
    // Select and deselect handlers run inside this call. Letting them change the selection again
    // would nest the events and could recurse without end, so such a request is logged and
    // dropped.
    if (changingSelection_) {
        log::error(
            "EventSystem: setSelectedGameObject was called from a select or deselect handler; ignored");
        return;
    }
    GameObject* previous = selected_.get();
    if (previous == object) return;
    changingSelection_ = true;
    // Stored before the events go out, so a deselect handler that asks for the current selection
    // already sees the new object.
    selected_ = Ref<GameObject>(object);
    if (previous) execute(*previous, PointerEvent::Deselect, data);
    // The deselect handler may have destroyed the new object, hence the second look at it.
    if (object && object->alive()) execute(*object, PointerEvent::Select, data);
    changingSelection_ = false;
}

void EventSystem::process() {
    // Emptied even when there is no input state, so a press is reported for one frame only.
    pressed_.clear();
    const InputState* input = InputState::current();
    if (!input) return;
    // Where the mouse stands for a finger, the finger is the pointer; a mouse click while fingers are down
    // may be the platform's own copy of a touch.
    if (!input->mouseFromTouch() && input->touches().empty())
        followMouse(*input);
    else
        leave(mouse_);
    followFingers(input->touches());
}

void EventSystem::followMouse(const InputState& input) {
    PointerEventData& d = mouse_;
    point(d, input.mousePosition());
    // Press, move and release are tested in this order, so a button that goes down and up within
    // one frame still gives a full click.
    if (input.buttonDown(0)) press(d);
    if (input.button(0)) moveWhilePressed(d);
    if (input.buttonUp(0)) release(d);
    GameObject* over = d.pointerCurrentRaycast.object.get();
    float steps = input.scroll();
    if (steps == 0 || !over) return;
    // Scrolling goes to the nearest scroll handler above the hit, whether or not a button is held.
    // The delta is set for this one call and cleared after it, so later events do not carry an old
    // scroll.
    if (GameObject* target = findHandler(*over, PointerEvent::Scroll)) {
        d.scrollDelta = {0, steps};
        execute(*target, PointerEvent::Scroll, d);
        d.scrollDelta = {};
    }
}

void EventSystem::followFingers(const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        auto [at, began] = fingers_.try_emplace(t.fingerId);
        PointerEventData& d = at->second;
        if (began) {
            // A new record starts at the finger's own position. Otherwise the first delta would be
            // the distance from the record's initial position to the finger.
            d.pointerId = t.fingerId;
            d.position = t.position;
        }
        point(d, t.position);
        // A finger that went down and lifted within one frame still taps.
        if (began)
            press(d);
        else
            moveWhilePressed(d);
        if (t.phase != TouchPhase::Ended) continue;
        release(d);
        // The release has already cleared the press targets, so this only sends the exits: a
        // lifted finger hovers over nothing.
        leave(d);
        fingers_.erase(at);
    }
    // Fingers the input state dropped without a lift.
    for (auto at = fingers_.begin(); at != fingers_.end();) {
        auto present = [&](const Touch& t) { return t.fingerId == at->first; };
        if (std::any_of(touches.begin(), touches.end(), present)) {
            ++at;
            continue;
        }
        // Pressed objects still get their pointer up and end drag, but no click, because the
        // finger never reported a lift.
        leave(at->second);
        at = fingers_.erase(at);
    }
}

void EventSystem::point(PointerEventData& d, Vector2 position) {
    d.eventSystem = Ref<EventSystem>(this);
    // The delta must be taken before the position is overwritten. This runs before press and
    // release in the frame, so both act on what is under the pointer now.
    d.delta = position - d.position;
    d.position = position;
    d.button = 0;
    std::optional<PointerHit> hit = Raycaster::raycastAll(position);
    d.pointerCurrentRaycast = hit ? *hit : PointerHit{};
    hover(d, hit ? hit->object.get() : nullptr);
}

void EventSystem::hover(PointerEventData& d, GameObject* over) {
    // With nothing under the pointer, the test is on hovered and not on pointerEnter. If the
    // entered object was destroyed, pointerEnter reads as null and would look unchanged, while its
    // ancestors still wait for their exit.
    if (over ? over == d.pointerEnter.get() : d.hovered.empty()) return;
    d.pointerEnter = Ref<GameObject>(over);
    // The object and all its ancestors, nearest first. Moving from button A to button B in the
    // same panel sends exit to A and enter to B; the panel is in both chains and hears nothing.
    std::vector<GameObject*> chain;
    for (Transform* t = over ? &over->transform() : nullptr; t; t = t->parent())
        chain.push_back(&t->gameObject());
    auto inChain = [&](const GameObject* go) {
        return std::find(chain.begin(), chain.end(), go) != chain.end();
    };
    // Exits first, nearest first, for what the pointer left; the common ancestors hear nothing.
    std::vector<Ref<GameObject>> before = std::move(d.hovered);
    d.hovered.clear();
    for (const Ref<GameObject>& ref : before)
        if (GameObject* go = ref.get(); go && !inChain(go)) execute(*go, PointerEvent::PointerExit, d);
    for (GameObject* go : chain) {
        if (!go->alive()) continue;
        // Recorded before its enter handler runs, and also for objects that were already hovered,
        // so the next change knows everything that is owed an exit.
        d.hovered.emplace_back(go);
        auto same = [&](const Ref<GameObject>& r) { return r.get() == go; };
        if (std::none_of(before.begin(), before.end(), same)) execute(*go, PointerEvent::PointerEnter, d);
    }
}

void EventSystem::press(PointerEventData& d) {
    GameObject* over = d.pointerCurrentRaycast.object.get();
    // Added even when the press hit nothing; a dropdown relies on that empty entry to close its
    // list.
    pressed_.emplace_back(over);
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    d.eligibleForClick = true;
    d.dragging = false;
    d.pointerPress = d.pointerClick = d.pointerDrag = nullptr;
    // A press on something that cannot be selected (or on nothing) clears the selection.
    setSelectedGameObject(over ? findHandler(*over, PointerEvent::Select) : nullptr, d);
    // Select and deselect handlers have just run and may have destroyed the hit object.
    if (!over || !over->alive()) return;
    GameObject* down = findHandler(*over, PointerEvent::PointerDown);
    d.pointerClick = Ref<GameObject>(findHandler(*over, PointerEvent::PointerClick));
    // Without a pointer down handler, the click handler counts as the pressed object and receives
    // the pointer up.
    d.pointerPress = down ? Ref<GameObject>(down) : d.pointerClick;
    if (down) execute(*down, PointerEvent::PointerDown, d);
    // Looked up after the pointer down handlers have run, so it reflects what they changed, and
    // skipped if they destroyed the hit object.
    if (over->alive()) d.pointerDrag = Ref<GameObject>(findHandler(*over, PointerEvent::Drag));
}

void EventSystem::moveWhilePressed(PointerEventData& d) {
    GameObject* drag = d.pointerDrag.get();
    // A pointer that stands still sends no drag events, even in the middle of a drag.
    if (!drag || d.delta == Vector2{}) return;
    if (!d.dragging) {
        bool threshold = false;
        for (const auto& c : drag->components())
            if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && c->alive() && h->useDragThreshold())
                threshold = true;
        // One component that wants the threshold makes the whole object wait. The distance is
        // measured from the press, not from the last frame: with a threshold of 5, a move of (3,
        // 0) waits, while (3, 4) is exactly 5 long and starts the drag.
        if (threshold && (d.position - d.pressPosition).magnitude() < pixelDragThreshold) return;
        d.dragging = true;
        execute(*drag, PointerEvent::BeginDrag, d);
        // Dragging a scroll view through a button must not click the button when the pointer lifts.
        if (GameObject* pressed = d.pointerPress.get(); pressed && pressed != drag) {
            // The pressed object gets its pointer up now, and clearing pointerPress keeps release
            // from sending a second one. Where the dragged object is itself the pressed one, this
            // is skipped and a click can still follow the drag.
            execute(*pressed, PointerEvent::PointerUp, d);
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    // Read again because a begin drag handler may have destroyed the target. The frame that begins
    // a drag also sends its first drag event.
    if (GameObject* target = d.pointerDrag.get()) execute(*target, PointerEvent::Drag, d);
}

// Sends pointer up, then click, then end drag. The targets are cleared only at the end, so
// handlers can still read them from the event data, and a second release without a new press sends
// nothing.
void EventSystem::release(PointerEventData& d) {
    if (GameObject* pressed = d.pointerPress.get()) execute(*pressed, PointerEvent::PointerUp, d);
    GameObject* over = d.pointerCurrentRaycast.object.get();
    // The click needs the pointer to lift over the click handler's object or something below it.
    // Pressing a button's label and lifting over its icon still clicks; lifting beside the button
    // does not.
    if (GameObject* clicked = d.pointerClick.get();
        clicked && d.eligibleForClick && over && over->transform().isChildOf(clicked->transform())) {
        ++d.clickCount;
        execute(*clicked, PointerEvent::PointerClick, d);
    }
    if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging) execute(*drag, PointerEvent::EndDrag, d);
    d.pointerPress = d.pointerClick = d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
}

void EventSystem::leave(PointerEventData& d) {
    // Must come before release, which would otherwise send a click if the pointer still counts as
    // over the pressed object.
    d.eligibleForClick = false;
    release(d);
    d.pointerCurrentRaycast = {};
    hover(d, nullptr);
}

void EventSystem::describe(TypeInfo<EventSystem>& t) {
    t.field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

}  // namespace engine
