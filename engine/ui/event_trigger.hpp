// EventTrigger: calls bindings of the scene's choosing when a pointer event reaches its object.
//   "triggers": [{"event": "PointerDown", "bindings": [{"target": "Car", "method": "brake"}]}]
#pragma once

#include "engine/ui/pointer_events.hpp"
#include "engine/ui/ui_binding.hpp"

namespace engine {

// Pairs a pointer event with the bindings it calls, and lets scene files hold a list of such
// pairs. The codec handles an entry as a plain value made of two parts, while EventTrigger turns
// each handler call into the matching PointerEvent and passes it to fire.
struct EventTriggerEntry {
    PointerEvent event = PointerEvent::PointerClick;
    UiAction bindings;
};

template <>
struct FieldCodec<EventTriggerEntry> {
    static bool load(const nlohmann::json& j, EventTriggerEntry& out, FieldContext& ctx);
    static std::string show(const EventTriggerEntry& e);
    // The references in an entry sit inside its bindings, so the visitor is handed on to them. Any
    // reference added to the entry itself must be visited here too.
    static void visitRefs(EventTriggerEntry& e, const RefVisitor& visit) {
        FieldCodec<UiAction>::visitRefs(e.bindings, visit);
    }
    static Object* object(const EventTriggerEntry&) { return nullptr; }
    static std::optional<std::string> locate(const EventTriggerEntry&, const void*) { return std::nullopt; }
};

// Implementing a handler is enough for EventSystem::findHandler to stop at this object, even if no
// entry names that event. An enabled trigger below a button therefore takes the button's click.
// Drag and scroll are not implemented, so those searches go on to the parents.
class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public ISelectHandler,
                     public IDeselectHandler {
public:
    List<EventTriggerEntry> triggers;

    void onPointerEnter(PointerEventData&) override { fire(PointerEvent::PointerEnter); }
    void onPointerExit(PointerEventData&) override { fire(PointerEvent::PointerExit); }
    void onPointerDown(PointerEventData&) override { fire(PointerEvent::PointerDown); }
    void onPointerUp(PointerEventData&) override { fire(PointerEvent::PointerUp); }
    void onPointerClick(PointerEventData&) override { fire(PointerEvent::PointerClick); }
    void onSelect(PointerEventData&) override { fire(PointerEvent::Select); }
    void onDeselect(PointerEventData&) override { fire(PointerEvent::Deselect); }

    static void describe(TypeInfo<EventTrigger>& t);

private:
    void fire(PointerEvent kind) const;
};

}  // namespace engine
