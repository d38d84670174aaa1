// How each kind of scene-settable field is read from a scene file, shown as text, and walked for handles.
// Other engine folders add codecs for their own value types (materials, sounds) by specialising FieldCodec.
// Every component header reaches this one, so it sees the JSON types only as declarations: codecs read
// values in .cpp files, and the templates below hand the reading to the helpers in `detail`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/list.hpp"
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace engine {

class GameObject;

using RefVisitor = std::function<void(ObjectId&)>;

// What a field codec may ask of the loader while it reads one field.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Reports a problem with the field being read; the loader adds file, object path and field name.
    virtual void fail(const std::string& message) = 0;
    // The object, or the component of the wanted kind on it, that a reference value in the file names;
    // reports and returns nullptr when there is none. `accepts` tells whether an object is of the kind the
    // field holds, `kind` names that kind for messages.
    virtual Object* resolve(const nlohmann::json& value, const std::function<bool(Object&)>& accepts,
                            const std::string& kind) = 0;
};

// A value from a file as a message quotes it: compact, one line, cut to a short excerpt.
std::string quoteJson(const nlohmann::json& value);

// The registered name of a type for messages ("Camera"), or a plain description when it is not registered.
std::string typeLabel(std::type_index type);
// How a referenced object shows in expectations: a label's text when it has one, else its object's name.
std::string showReferenced(const Object* object);

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
// True when `j` is a whole number within lo..hi; read wide, so a huge value is refused rather than wrapped.
bool wholeNumberIn(const nlohmann::json& j, long long lo, long long hi, long long& out);
bool loadNumber(const nlohmann::json& j, double& out, FieldContext& ctx);
bool loadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, FieldContext& ctx);
std::string showFloat(float value);

struct EnumName {
    std::string_view name;
    long long value;
};
// Reads one of `names`, written as its name or its number, into `out`.
bool loadEnum(const nlohmann::json& j, const std::vector<EnumName>& names, long long& out, FieldContext& ctx);
// Reads a reference into `out`: null for none, else the object the loader resolves for a field of `kind`.
bool loadRef(const nlohmann::json& j, std::type_index kind, const std::function<bool(Object&)>& accepts,
             Object*& out, FieldContext& ctx);
// Reads an array element by element: `resize` learns the element count, then `element` reads each one in
// order and stops the read by returning false. A value that is no array is "expected <expected>, found ...".
bool loadArray(const nlohmann::json& j, const char* expected, FieldContext& ctx,
               const std::function<void(std::size_t count)>& resize,
               const std::function<bool(const nlohmann::json& element, std::size_t index)>& element);
}  // namespace detail

// Fields whose values hold no handles and need no element naming.
template <class T>
struct PlainCodec {
    static void visitRefs(T&, const RefVisitor&) {}
    static Object* object(const T&) { return nullptr; }
    static std::optional<std::string> locate(const T&, const void*) { return std::nullopt; }
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static bool load(const nlohmann::json& j, bool& out, FieldContext& ctx);
    static std::string show(bool v) { return v ? "true" : "false"; }
};

template <>
struct FieldCodec<int> : PlainCodec<int> {
    static bool load(const nlohmann::json& j, int& out, FieldContext& ctx);
    static std::string show(int v) { return std::to_string(v); }
};

template <>
struct FieldCodec<float> : PlainCodec<float> {
    static bool load(const nlohmann::json& j, float& out, FieldContext& ctx);
    static std::string show(float v) { return detail::showFloat(v); }
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static bool load(const nlohmann::json& j, std::string& out, FieldContext& ctx);
    static std::string show(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vector2> : PlainCodec<Vector2> {
    static bool load(const nlohmann::json& j, Vector2& out, FieldContext& ctx);
    static std::string show(Vector2 v);
};

template <>
struct FieldCodec<Vector3> : PlainCodec<Vector3> {
    static bool load(const nlohmann::json& j, Vector3& out, FieldContext& ctx);
    static std::string show(Vector3 v);
};

// Written as Euler angles in degrees [x, y, z], or as {"x", "y", "z", "w"}.
template <>
struct FieldCodec<Quaternion> : PlainCodec<Quaternion> {
    static bool load(const nlohmann::json& j, Quaternion& out, FieldContext& ctx);
    static std::string show(Quaternion q);
};

// Written as [r, g, b] or [r, g, b, a] in 0..1, or as "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static bool load(const nlohmann::json& j, Color& out, FieldContext& ctx);
    static std::string show(Color c);
};

template <>
struct FieldCodec<Rect> : PlainCodec<Rect> {
    static bool load(const nlohmann::json& j, Rect& out, FieldContext& ctx);
    static std::string show(const Rect& r);
};

// Enumerations list their names with an `enumNames(E)` function found by argument-dependent lookup,
// returning pairs of name and value; scene files may use either the name or the number.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    enumNames(e);
};

template <NamedEnum E>
struct FieldCodec<E> : PlainCodec<E> {
    static bool load(const nlohmann::json& j, E& out, FieldContext& ctx) {
        std::vector<detail::EnumName> names;
        for (const auto& [name, value] : enumNames(E{}))
            names.push_back({name, static_cast<long long>(value)});
        long long value = 0;
        if (!detail::loadEnum(j, names, value, ctx)) return false;
        out = static_cast<E>(value);
        return true;
    }
    static std::string show(E v) {
        for (const auto& [name, value] : enumNames(E{}))
            if (value == v) return std::string(name);
        return std::to_string(static_cast<long long>(v));
    }
};

// A reference is the path of an object from the scene root ("Canvas/Panel/Start"), null for none, or
// {"object": path, "component": "Type"} to name one component where the object carries several.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool load(const nlohmann::json& j, Ref<T>& out, FieldContext& ctx) {
        Object* target = nullptr;
        if (!detail::loadRef(
                j, typeid(T), [](Object& o) { return dynamic_cast<T*>(&o) != nullptr; }, target, ctx))
            return false;
        out = Ref<T>(dynamic_cast<T*>(target));
        return true;
    }
    static std::string show(const Ref<T>& r) { return showReferenced(r.get()); }
    static void visitRefs(Ref<T>& r, const RefVisitor& visit) { visit(r.rawId()); }
    static Object* object(const Ref<T>& r) { return r.get(); }
    static std::optional<std::string> locate(const Ref<T>&, const void*) { return std::nullopt; }
};

template <class T>
struct FieldCodec<List<T>> {
    static bool load(const nlohmann::json& j, List<T>& out, FieldContext& ctx) {
        List<T> items;
        if (!detail::loadArray(
                j, "an array", ctx, [&](std::size_t count) { items.resize(count); },
                [&](const nlohmann::json& element, std::size_t i) {
                    return FieldCodec<T>::load(element, items[static_cast<std::ptrdiff_t>(i)], ctx);
                }))
            return false;
        out = std::move(items);
        return true;
    }
    static std::string show(const List<T>& list) {
        std::string text = "[";
        for (const T& item : list) text += (text.size() > 1 ? ", " : "") + FieldCodec<T>::show(item);
        return text + "]";
    }
    static void visitRefs(List<T>& list, const RefVisitor& visit) {
        for (T& item : list) FieldCodec<T>::visitRefs(item, visit);
    }
    static Object* object(const List<T>&) { return nullptr; }
    static std::optional<std::string> locate(const List<T>& list, const void* address) {
        std::size_t index = 0;
        if (list.holds(address, &index)) return "[" + std::to_string(index) + "]";
        return std::nullopt;
    }
};

}  // namespace engine
