// The type registry: each component type lists once, beside its declaration, its scene-settable fields and
// its callable methods. Scene files set fields by name, delayed calls and UI controls call methods by name,
// and instantiating a template copies each component's declared fields.
//
//   static void describe(engine::TypeInfo<RoadLights>& t) {
//       t.field("redLight", &RoadLights::redLight).method("OnYellowLight", &RoadLights::OnYellowLight);
//   }
//   registry.add<RoadLights>("RoadLights");
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

class Component;
class GameObject;

enum class ArgKind { None, Int, Float, Bool, String };
const char* argKindName(ArgKind kind);
void reportMissingBase(const std::string& type);

struct MethodArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, FieldContext&)> load;
    std::function<void(Component& to, const Component& from)> copy;
    std::function<void(Component&, const RefVisitor&)> visitRefs;
    std::function<std::string(const Component&)> show;
    // The object a handle field names (for expectations on it), or nullptr.
    std::function<Object*(const Component&)> object;
    // When `address` is this field (or one of its elements), its name with the element index.
    std::function<std::optional<std::string>(const Component&, const void* address)> locate;
};

class TypeDescriptor {
public:
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    const FieldInfo* findField(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const;
    bool isInstance(const Component& c) const { return isInstance_(c); }
    std::unique_ptr<Component> create() const { return factory_(); }
    // Adds the components this type requires to `object` when they are missing.
    void addRequired(GameObject& object) const;
    // Copies every declared field (own and inherited) of `from` onto `to`, which must be of this type.
    void copyFields(Component& to, const Component& from) const;
    void visitRefs(Component& c, const RefVisitor& visit) const;
    // The declared field that holds the handle or list at `address`, for error messages.
    std::optional<std::string> fieldAt(const Component& c, const void* address) const;

private:
    template <class T>
    friend class TypeInfo;
    friend class TypeRegistry;
    TypeDescriptor(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    std::string name_;
    std::type_index type_;
    const TypeDescriptor* base_ = nullptr;
    std::function<std::unique_ptr<Component>()> factory_;
    std::function<bool(const Component&)> isInstance_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<std::function<void(GameObject&)>> required_;
};

template <class T>
class TypeInfo {
public:
    explicit TypeInfo(TypeDescriptor& d) : d_(d) {}

    // Inherit the fields and methods a registered base type declares.
    template <class B>
    TypeInfo& base();

    template <class F>
    TypeInfo& field(std::string name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.load = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
            return FieldCodec<F>::load(j, static_cast<T&>(c).*member, ctx);
        };
        f.copy = [member](Component& to, const Component& from) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        f.visitRefs = [member](Component& c, const RefVisitor& visit) {
            FieldCodec<F>::visitRefs(static_cast<T&>(c).*member, visit);
        };
        f.show = [member](const Component& c) {
            return FieldCodec<F>::show(static_cast<const T&>(c).*member);
        };
        f.object = [member](const Component& c) {
            return FieldCodec<F>::object(static_cast<const T&>(c).*member);
        };
        f.locate = [member, name](const Component& c, const void* address) -> std::optional<std::string> {
            const F& value = static_cast<const T&>(c).*member;
            if (static_cast<const void*>(&value) == address) return name;
            if (auto element = FieldCodec<F>::locate(value, address)) return name + *element;
            return std::nullopt;
        };
        d_.fields_.push_back(std::move(f));
        return *this;
    }

    TypeInfo& method(std::string name, void (T::*fn)()) {
        return addMethod(std::move(name), ArgKind::None,
                         [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeInfo& method(std::string name, void (T::*fn)(int)) {
        return addMethod(std::move(name), ArgKind::Int,
                         [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.i); });
    }
    TypeInfo& method(std::string name, void (T::*fn)(float)) {
        return addMethod(std::move(name), ArgKind::Float,
                         [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.f); });
    }
    TypeInfo& method(std::string name, void (T::*fn)(bool)) {
        return addMethod(std::move(name), ArgKind::Bool,
                         [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.b); });
    }
    TypeInfo& method(std::string name, void (T::*fn)(std::string)) {
        return addMethod(std::move(name), ArgKind::String,
                         [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); });
    }
    TypeInfo& method(std::string name, void (T::*fn)(const std::string&)) {
        return addMethod(std::move(name), ArgKind::String,
                         [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(a.s); });
    }

    // Adding T to an object also adds a U when the object has none.
    template <class U>
    TypeInfo& require() {
        d_.required_.push_back([](GameObject& go) {
            if (!go.getComponent<U>()) go.addComponent<U>();
        });
        return *this;
    }

private:
    TypeInfo& addMethod(std::string name, ArgKind kind, std::function<void(Component&, const MethodArg&)> fn);
    TypeDescriptor& d_;
};

class TypeRegistry {
public:
    static TypeRegistry& instance();

    // Registers T under `name` from T::describe. Registering the same type twice returns the first entry; a
    // name that is taken by another type, or a field or method declared twice, is a programming error that
    // is logged with the type and the name.
    template <class T>
    TypeDescriptor& add(const std::string& name) {
        if (TypeDescriptor* existing = findMutable(typeid(T))) return *existing;
        TypeDescriptor& d = create(name, typeid(T));
        d.factory_ = [] { return std::unique_ptr<Component>(makeComponent<T>()); };
        d.isInstance_ = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        TypeInfo<T> info(d);
        T::describe(info);
        checkNames(d);
        return d;
    }

    const TypeDescriptor* find(std::string_view name) const;
    const TypeDescriptor* find(std::type_index type) const;
    std::vector<std::string> names() const;

private:
    TypeDescriptor& create(const std::string& name, std::type_index type);
    TypeDescriptor* findMutable(std::type_index type);
    void checkNames(const TypeDescriptor& d) const;

    std::map<std::string, std::unique_ptr<TypeDescriptor>, std::less<>> byName_;
    std::map<std::type_index, TypeDescriptor*> byType_;
};

template <class T>
template <class B>
TypeInfo<T>& TypeInfo<T>::base() {
    d_.base_ = TypeRegistry::instance().find(typeid(B));
    if (!d_.base_) reportMissingBase(d_.name());
    return *this;
}

template <class T>
TypeInfo<T>& TypeInfo<T>::addMethod(std::string name, ArgKind kind,
                                    std::function<void(Component&, const MethodArg&)> fn) {
    d_.methods_.push_back({std::move(name), kind, std::move(fn)});
    return *this;
}

}  // namespace engine
