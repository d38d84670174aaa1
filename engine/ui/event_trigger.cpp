// Event trigger entries and their dispatch.
#include "engine/ui/event_trigger.hpp"

#include <nlohmann/json.hpp>

namespace engine {

// Reads trigger entries from scene JSON and runs their bindings when an event arrives. Loading is
// strict: both keys must be present and no others, so a misspelt key is reported instead of
// ignored. fire then invokes the entries whose event matches.
bool FieldCodec<EventTriggerEntry>::load(const nlohmann::json& j, EventTriggerEntry& out, FieldContext& ctx) {
    if (!j.is_object() || !j.contains("event") || !j.contains("bindings")) {
        ctx.fail("a trigger entry is {\"event\": name, \"bindings\": [...]}, found " + quoteJson(j));
        return false;
    }
    for (const auto& [key, value] : j.items()) {
        if (key != "event" && key != "bindings") {
            ctx.fail("unknown key \"" + key + "\" in a trigger entry (keys: event, bindings)");
            return false;
        }
    }
    // Filled as a local and moved out last, so `out` keeps its old content when either part fails
    // to load.
    EventTriggerEntry entry;
    if (!FieldCodec<PointerEvent>::load(j["event"], entry.event, ctx)) return false;
    if (!FieldCodec<UiAction>::load(j["bindings"], entry.bindings, ctx)) return false;
    out = std::move(entry);
    return true;
}

std::string FieldCodec<EventTriggerEntry>::show(const EventTriggerEntry& e) {
    return FieldCodec<PointerEvent>::show(e.event) + ": " + FieldCodec<UiAction>::show(e.bindings);
}

void EventTrigger::fire(PointerEvent kind) const {
    if (!isActiveAndEnabled()) return;
    // A copy: a binding may edit this trigger's own entries.
    std::vector<EventTriggerEntry> entries = triggers.items();
    // Several entries may name the same event; they run in list order. Bindings receive no pointer
    // data.
    for (const EventTriggerEntry& e : entries)
        if (e.event == kind) e.bindings.invoke();
}

void EventTrigger::describe(TypeInfo<EventTrigger>& t) {
    t.field("triggers", &EventTrigger::triggers);
}

}  // namespace engine
