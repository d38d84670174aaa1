// How each kind of scene-settable field is read from a scene file, shown as text, and walked for handles.
// Other engine folders add codecs for their own value types (materials, sounds) by specialising FieldCodec.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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

// The registered name of a type for messages ("Camera"), or a plain description when it is not registered.
std::string typeLabel(std::type_index type);
// How a referenced object shows in expectations: a label's text when it has one, else its object's name.
std::string showReferenced(const Object* object);

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
bool loadNumber(const nlohmann::json& j, double& out, FieldContext& ctx);
bool loadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, FieldContext& ctx);
std::string showFloat(float value);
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
        for (const auto& [name, value] : enumNames(E{})) {
            if ((j.is_string() && j.get<std::string>() == name) ||
                (j.is_number_integer() && j.get<long long>() == static_cast<long long>(value))) {
                out = value;
                return true;
            }
        }
        std::string names;
        for (const auto& entry : enumNames(E{}))
            names += (names.empty() ? "" : ", ") + std::string(entry.first);
        ctx.fail("expected one of " + names + ", found " + j.dump());
        return false;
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
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        Object* target = ctx.resolve(
            j, [](Object& o) { return dynamic_cast<T*>(&o) != nullptr; }, typeLabel(typeid(T)));
        if (!target) return false;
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
        if (!j.is_array()) {
            ctx.fail("expected an array, found " + j.dump());
            return false;
        }
        List<T> items;
        items.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!FieldCodec<T>::load(j[i], items[static_cast<std::ptrdiff_t>(i)], ctx)) return false;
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
