// Checking, loading and calling UI bindings.
#include "engine/ui/ui_binding.hpp"

#include <cassert>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/callback_guard.hpp"
#include "engine/core/component.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

// Turns scene JSON or code calls into bindings and runs them when an event fires. Both ways in,
// loadBinding and addBinding, pass through checkBinding, which compares the method's argument kind
// with the fixed argument or with the event's value. fire relies on that check when it casts
// targets and picks arguments. Scene objects are handled apart from components throughout: they
// have no method table here, just the one name below.
constexpr const char* kSetActive = "setActive";

std::string methodList(const TypeDescriptor& d) {
    std::string names;
    for (const MethodInfo& m : d.methods()) names += (names.empty() ? "" : ", ") + m.name;
    return names.empty() ? "none" : names;
}

// Success is told by `why` staying empty, not by the result: ArgKind::None is also the proper
// answer for a method without an argument. Callers must pass `why` in empty.
ArgKind methodKind(Object& target, const std::string& method, std::string& why) {
    if (dynamic_cast<GameObject*>(&target)) {
        if (method == kSetActive) return ArgKind::Bool;
        why = "a scene object itself offers only \"setActive\"; name a \"component\" for \"" + method + "\"";
        return ArgKind::None;
    }
    auto* c = dynamic_cast<Component*>(&target);
    const TypeDescriptor* d = c ? c->descriptor() : nullptr;
    if (!d) {
        why = "the target is not a registered component";
        return ArgKind::None;
    }
    const MethodInfo* m = d->findMethod(method);
    if (!m) {
        why = d->name() + " has no method \"" + method + "\" (its methods: " + methodList(*d) + ")";
        return ArgKind::None;
    }
    return m->arg;
}

// With none of the four keys present, `out` is left as the caller made it, so it should come in
// with kind None.
bool readArgument(const nlohmann::json& j, MethodArg& out, FieldContext& ctx) {
    static const std::pair<const char*, ArgKind> kKeys[] = {{"int", ArgKind::Int},
                                                            {"float", ArgKind::Float},
                                                            {"bool", ArgKind::Bool},
                                                            {"string", ArgKind::String}};
    int given = 0;
    for (const auto& [key, kind] : kKeys) {
        if (!j.contains(key)) continue;
        // Counts keys of any kind, so {"int": 1, "bool": true} fails at the second one found.
        if (++given > 1) {
            ctx.fail("a binding takes at most one of \"int\", \"float\", \"bool\" and \"string\"");
            return false;
        }
        const nlohmann::json& v = j[key];
        out.kind = kind;
        long long whole = 0;
        // The value must already have the right JSON type: 2.5 or an integer outside int's range
        // is refused for "int", and a number that becomes infinite as a float, such as 1e39, for
        // "float".
        bool ok = (kind == ArgKind::Int && detail::wholeNumberIn(v, std::numeric_limits<int>::min(),
                                                                 std::numeric_limits<int>::max(), whole)) ||
                  (kind == ArgKind::Float && v.is_number() && std::isfinite(v.get<float>())) ||
                  (kind == ArgKind::Bool && v.is_boolean()) || (kind == ArgKind::String && v.is_string());
        if (!ok) {
            ctx.fail(std::string("\"") + key + "\" must be " + argKindName(kind) + ", found " + quoteJson(v));
            return false;
        }
        if (kind == ArgKind::Int) out.i = static_cast<int>(whole);
        if (kind == ArgKind::Float) out.f = v.get<float>();
        if (kind == ArgKind::Bool) out.b = v.get<bool>();
        if (kind == ArgKind::String) out.s = v.get<std::string>();
    }
    return true;
}

}  // namespace

std::string checkBinding(Object& target, const std::string& method, const MethodArg& argument,
                         ArgKind eventValue) {
    std::string why;
    ArgKind takes = methodKind(target, method, why);
    if (!why.empty()) return why;
    // A fixed argument must match exactly, with no conversion: "int": 2 is refused for a method
    // that takes a float, and any argument is refused for a method that takes none.
    if (argument.kind != ArgKind::None) {
        if (argument.kind != takes)
            return "method \"" + method + "\" takes " + argKindName(takes) + ", but the binding gives " +
                   argKindName(argument.kind);
        return "";
    }
    // Without a fixed argument the value must come from the event. A bool method fits a toggle's
    // event, but on a button's, which passes nothing, it needs "bool" in the binding.
    if (takes != ArgKind::None && takes != eventValue)
        return "method \"" + method + "\" takes " + argKindName(takes) + "; give it in the binding (\"" +
               (takes == ArgKind::Int     ? "int"
                : takes == ArgKind::Float ? "float"
                : takes == ArgKind::Bool  ? "bool"
                                          : "string") +
               "\": value)" +
               (eventValue == ArgKind::None ? ""
                                            : std::string(" or take the event's ") + argKindName(eventValue));
    return "";
}

bool loadBinding(const nlohmann::json& j, UiBinding& out, FieldContext& ctx, ArgKind eventValue) {
    if (!j.is_object()) {
        ctx.fail("a binding must be an object {\"target\", \"method\", ...}, found " + quoteJson(j));
        return false;
    }
    // Unknown keys are refused so that a misspelt optional one, such as "componant", is reported
    // instead of being ignored.
    for (const auto& [key, value] : j.items()) {
        if (key != "target" && key != "component" && key != "method" && key != "int" && key != "float" &&
            key != "bool" && key != "string") {
            ctx.fail("unknown key \"" + key +
                     "\" in a binding (keys: target, component, method, int, float, bool, string)");
            return false;
        }
    }
    if (!j.contains("target") || !j["target"].is_string() || !j.contains("method") ||
        !j["method"].is_string()) {
        ctx.fail("a binding needs \"target\" (an object path) and \"method\" (a name), found " +
                 quoteJson(j));
        return false;
    }
    std::string method = j["method"].get<std::string>();
    bool named = j.contains("component");
    if (named && !j["component"].is_string()) {
        ctx.fail("\"component\" must be a registered type name, found " + quoteJson(j["component"]));
        return false;
    }
    // With a component named, the path and the type name are resolved together; otherwise the path
    // alone is, and the filter below chooses what on that object fits.
    nlohmann::json reference =
        named ? nlohmann::json{{"object", j["target"]}, {"component", j["component"]}} : j["target"];
    Object* target = ctx.resolve(
        reference,
        [&](Object& o) {
            // The method is not looked at here when the component is named: checkBinding does that
            // afterwards, and its message lists the methods the component has.
            if (named) return dynamic_cast<Component*>(&o) != nullptr;
            // The object itself is accepted for "setActive" alone; for other names its components
            // are considered.
            if (dynamic_cast<GameObject*>(&o)) return method == kSetActive;
            auto* c = dynamic_cast<Component*>(&o);
            return c && c->descriptor() && c->descriptor()->findMethod(method);
        },
        named ? "component" : "component with a method \"" + method + "\"");
    if (!target) return false;
    MethodArg argument;
    if (!readArgument(j, argument, ctx)) return false;
    if (std::string why = checkBinding(*target, method, argument, eventValue); !why.empty()) {
        ctx.fail(why);
        return false;
    }
    // `out` is written only after every check has passed, so a failed load leaves it unchanged.
    out.target = Ref<Object>(target);
    out.method = std::move(method);
    out.argument = std::move(argument);
    return true;
}

// Gives text such as target.nextLevel(2), with empty parentheses when no argument is fixed and the
// event's value, if any, is passed instead.
std::string showBinding(const UiBinding& b) {
    std::string text = showReferenced(b.target.get()) + "." + b.method + "(";
    switch (b.argument.kind) {
        case ArgKind::None:
            break;
        case ArgKind::Int:
            text += std::to_string(b.argument.i);
            break;
        case ArgKind::Float:
            text += detail::showFloat(b.argument.f);
            break;
        case ArgKind::Bool:
            text += b.argument.b ? "true" : "false";
            break;
        case ArgKind::String:
            text += "\"" + b.argument.s + "\"";
            break;
    }
    return text + ")";
}

// On a mismatch the list of bindings stays as it was; otherwise the new one goes last and is
// called after those already there.
bool UiEventBase::addBinding(Object& target, std::string method, MethodArg argument) {
    if (std::string why = checkBinding(target, method, argument, value_); !why.empty()) {
        log::error("UI binding refused: " + why);
        return false;
    }
    bindings.push_back({Ref<Object>(&target), std::move(method), std::move(argument)});
    return true;
}

// The owner is held by reference only to be looked up at each firing; once it is gone the listener
// is skipped, though its entry stays until removeAllListeners.
void UiEventBase::addListener(Component& owner, std::function<void(const MethodArg&)> listener) {
    assert(listener && "a listener is something to call");
    listeners_.push_back({Ref<Component>(&owner), std::move(listener)});
}

// Bindings run first, in list order, then listeners. Since both lists are copied, a listener
// removed by a handler is still called in this firing, and one added waits for the next.
void UiEventBase::fire(const MethodArg& value) const {
    // Copies, because a handler may rebind this very event (a panel rebuilding its buttons).
    std::vector<UiBinding> calls = bindings.items();
    std::vector<Listener> listeners = listeners_;
    for (const UiBinding& b : calls) {
        Object* target = b.target.get();
        if (!target) {
            log::error("UI binding \"" + b.method + "\": its target no longer exists; the call is skipped");
            continue;
        }
        if (auto* go = dynamic_cast<GameObject*>(target)) {
            // A fixed bool wins over the event's, so a toggle can open a panel with its own value
            // or always close it with "bool": false.
            go->setActive(b.argument.kind == ArgKind::Bool ? b.argument.b : value.b);
            continue;
        }
        // Holds because checkBinding accepts only scene objects and components as targets; a
        // binding put into the public list unchecked must keep to that.
        auto& c = static_cast<Component&>(*target);
        const MethodInfo* m = c.descriptor() ? c.descriptor()->findMethod(b.method) : nullptr;
        if (!m) continue;  // checked when bound
        // The fixed argument comes first, then nothing for a method that takes nothing, then the
        // event's value. A slider at 0.5 bound to a method without an argument thus calls it with
        // an empty MethodArg.
        const MethodArg& arg = b.argument.kind != ArgKind::None ? b.argument
                               : m->arg == ArgKind::None        ? MethodArg{}
                                                                : value;
        guardedCall(c, "UI " + b.method, [&] { m->call(c, arg); });
    }
    // Owners are looked up one by one as the loop reaches them, so a handler that ran earlier in
    // this firing can still silence a later listener by ending its owner.
    for (const Listener& l : listeners)
        if (Component* owner = l.owner.get()) guardedCall(*owner, "UI listener", [&] { l.call(value); });
}

}  // namespace engine
