// Lookups over registered types, including what they inherit.
#include "engine/core/type_registry.hpp"

#include <cassert>
#include <set>

#include "engine/core/log.hpp"

namespace engine {

// Finds registered types by name or C++ type, and walks from a type through its base_ links so
// that inherited fields, methods and requirements count as its own. Registration goes through the
// one shared registry: add looks the type up with findMutable, makes a descriptor with create,
// lets describe fill it and then runs checkNames. A base must be registered before a type that
// names it, because the link is resolved once, during describe.
const char* argKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::String:
            return "a string";
    }
    return "?";
}

// TypeInfo::base calls this when its lookup fails. base_ then stays null, so walks end at this
// type and nothing is inherited, even if the base is registered later.
void reportMissingBase(const std::string& type) {
    log::error("type " + type + " names a base type that is not registered yet; register the base first");
}

// The most derived type is searched first, so a field declared there hides one of the same name in
// a base.
const FieldInfo* TypeDescriptor::findField(std::string_view name) const {
    for (const TypeDescriptor* d = this; d; d = d->base_)
        for (const FieldInfo& f : d->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeDescriptor::findMethod(std::string_view name) const {
    for (const TypeDescriptor* d = this; d; d = d->base_)
        for (const MethodInfo& m : d->methods_)
            if (m.name == name) return &m;
    return nullptr;
}

// Own requirements run before inherited ones. Each callback checks getComponent first, so a
// component already present is not added again.
void TypeDescriptor::addRequired(GameObject& object) const {
    for (const TypeDescriptor* d = this; d; d = d->base_)
        for (const auto& ensure : d->required_) ensure(object);
}

// Both components must be of this type, since the copy callbacks static_cast them without a check.
void TypeDescriptor::copyFields(Component& to, const Component& from) const {
    for (const TypeDescriptor* d = this; d; d = d->base_)
        for (const FieldInfo& f : d->fields_) f.copy(to, from);
}

void TypeDescriptor::visitRefs(Component& c, const RefVisitor& visit) const {
    for (const TypeDescriptor* d = this; d; d = d->base_)
        for (const FieldInfo& f : d->fields_) f.visitRefs(c, visit);
}

std::optional<std::string> TypeDescriptor::fieldAt(const Component& c, const void* address) const {
    for (const TypeDescriptor* d = this; d; d = d->base_)
        for (const FieldInfo& f : d->fields_)
            if (auto name = f.locate(c, address)) return name;
    return std::nullopt;
}

// Never destroyed, so components released during static destruction can still be looked up.
TypeRegistry& TypeRegistry::instance() {
    static auto* registry = new TypeRegistry;
    return *registry;
}

TypeDescriptor& TypeRegistry::create(const std::string& name, std::type_index type) {
    if (byName_.count(name)) log::error("type name \"" + name + "\" is registered twice; the later one wins");
    assert(!byName_.count(name) && "each type name belongs to one type");
    auto descriptor = std::unique_ptr<TypeDescriptor>(new TypeDescriptor(name, type));
    // Taken before the move: the descriptor keeps its heap address, so d and the byType_ pointer
    // stay valid while byName_ owns it.
    TypeDescriptor& d = *descriptor;
    byName_[name] = std::move(descriptor);
    byType_[type] = &d;
    return d;
}

TypeDescriptor* TypeRegistry::findMutable(std::type_index type) {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

// Looks only at the type's own lists, so redeclaring a name from a base passes.
void TypeRegistry::checkNames(const TypeDescriptor& d) const {
    std::set<std::string> seen;
    for (const FieldInfo& f : d.fields()) {
        if (seen.insert(f.name).second) continue;
        log::error("type " + d.name() + " declares field \"" + f.name + "\" twice");
        assert(!"a type declares each field once");
    }
    seen.clear();
    for (const MethodInfo& m : d.methods()) {
        if (seen.insert(m.name).second) continue;
        log::error("type " + d.name() + " declares method \"" + m.name + "\" twice");
        assert(!"a type declares each method once");
    }
}

const TypeDescriptor* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeDescriptor* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> list;
    for (const auto& [name, d] : byName_) list.push_back(name);
    return list;
}

}  // namespace engine
