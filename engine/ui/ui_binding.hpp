// UI bindings: what a control calls when it fires (a button's onClick, a slider's onValueChanged), written
// in scene files and checked against the type registry when the scene loads, so a misspelt method or a
// wrong argument fails the load with the file, object path and field.
//
// A binding in a scene file:
//   {"target": "Canvas/Manager", "component": "GamManager", "method": "nextLevel", "int": 2}
//   - "target": the object path from the scene root (required).
//   - "component": the registered type on that object; optional: without it, the first component of the
//     object that has the method is taken.
//   - "method": a registered method of that component. On the object itself (no component) the method
//     "setActive" with a bool is available, for panels that buttons open and close.
//   - at most one fixed argument: "int", "float", "bool" or "string"; its kind must be the method's. Without
//     one, the method takes no argument or the value the event passes (a toggle's bool, a slider's float,
//     a dropdown's int, an input field's string).
// An event field is an array of bindings: "onClick": [{...}, {...}].
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

struct UiBinding {
    Ref<Object> target;  // a component, or a scene object for "setActive"
    std::string method;
    MethodArg argument;  // kind None: no fixed argument
};

// Empty when `target` can take `method` with `argument` from an event passing values of kind
// `eventValue`; otherwise the reason, as a sentence for the log.
std::string checkBinding(Object& target, const std::string& method, const MethodArg& argument,
                         ArgKind eventValue);
bool loadBinding(const nlohmann::json& j, UiBinding& out, FieldContext& ctx, ArgKind eventValue);
std::string showBinding(const UiBinding& b);

class UiEventBase {
public:
    explicit UiEventBase(ArgKind value) : value_(value) {}
    UiEventBase(const UiEventBase& other) : bindings(other.bindings), value_(other.value_) {}
    // Copies the scene's bindings only: listeners added by code belong to the instance that added them.
    UiEventBase& operator=(const UiEventBase& other) {
        bindings = other.bindings;
        return *this;
    }

    List<UiBinding> bindings;

    // A binding made in code, checked like a scene's; a mismatch is refused with a log line.
    bool addBinding(Object& target, std::string method, MethodArg argument = {});
    // Called with the event's value while `owner` lives; a failure in it stops only that listener.
    void addListener(Component& owner, std::function<void(const MethodArg&)> listener);
    void removeAllListeners() { listeners_.clear(); }
    ArgKind valueKind() const { return value_; }

protected:
    void fire(const MethodArg& value) const;

private:
    struct Listener {
        Ref<Component> owner;
        std::function<void(const MethodArg&)> call;
    };
    ArgKind value_;
    std::vector<Listener> listeners_;
};

// An event whose listeners receive a value of kind `Value` (or nothing, for ArgKind::None).
template <ArgKind Value>
class UiEvent : public UiEventBase {
public:
    UiEvent() : UiEventBase(Value) {}
    void invoke() const requires(Value == ArgKind::None) { fire({}); }
    void invoke(int v) const requires(Value == ArgKind::Int) { fire({ArgKind::Int, v, 0, false, {}}); }
    void invoke(float v) const requires(Value == ArgKind::Float) { fire({ArgKind::Float, 0, v, false, {}}); }
    void invoke(bool v) const requires(Value == ArgKind::Bool) { fire({ArgKind::Bool, 0, 0, v, {}}); }
    void invoke(const std::string& v) const requires(Value == ArgKind::String) {
        fire({ArgKind::String, 0, 0, false, v});
    }
};

using UiAction = UiEvent<ArgKind::None>;

template <>
struct FieldCodec<UiBinding> {
    static bool load(const nlohmann::json& j, UiBinding& out, FieldContext& ctx) {
        return loadBinding(j, out, ctx, ArgKind::None);
    }
    static std::string show(const UiBinding& b) { return showBinding(b); }
    static void visitRefs(UiBinding& b, const RefVisitor& visit) { visit(b.target.rawId()); }
    static Object* object(const UiBinding& b) { return b.target.get(); }
    static std::optional<std::string> locate(const UiBinding&, const void*) { return std::nullopt; }
};

template <ArgKind Value>
struct FieldCodec<UiEvent<Value>> {
    static bool load(const nlohmann::json& j, UiEvent<Value>& out, FieldContext& ctx) {
        List<UiBinding> bindings;
        if (!detail::loadArray(
                j, "an array of bindings", ctx, [&](std::size_t count) { bindings.resize(count); },
                [&](const nlohmann::json& element, std::size_t i) {
                    return loadBinding(element, bindings.items()[i], ctx, Value);
                }))
            return false;
        out.bindings = std::move(bindings);
        return true;
    }
    static std::string show(const UiEvent<Value>& e) { return FieldCodec<List<UiBinding>>::show(e.bindings); }
    static void visitRefs(UiEvent<Value>& e, const RefVisitor& visit) {
        FieldCodec<List<UiBinding>>::visitRefs(e.bindings, visit);
    }
    static Object* object(const UiEvent<Value>&) { return nullptr; }
    static std::optional<std::string> locate(const UiEvent<Value>& e, const void* address) {
        return FieldCodec<List<UiBinding>>::locate(e.bindings, address);
    }
};

}  // namespace engine
