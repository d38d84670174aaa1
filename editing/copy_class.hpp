// CopyClass: copies the data a component type declares itself (not what it inherits, nor the object's
// name, tag or enabled flag) from one component onto another of exactly the same type. References are
// copied as references, so shared lists stay shared.
#pragma once

#include <typeinfo>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"

namespace editing {

class CopyClass {
public:
    // `comp` with `other`'s data; none, and nothing changed, when the two are not of the same type.
    template <class T>
    static T* GetCopyOf(engine::Component& comp, const T& other) {
        if (typeid(comp) != typeid(other)) return nullptr;
        if (const engine::TypeDescriptor* type = engine::TypeRegistry::instance().find(typeid(other)))
            for (const engine::FieldInfo& field : type->fields()) field.copy(comp, other);
        return static_cast<T*>(&comp);
    }

    // A new T on `go` carrying `toAdd`'s data.
    template <class T>
    static T& AddComponent(engine::GameObject& go, const T& toAdd) {
        T& added = go.addComponent<T>();
        GetCopyOf(added, toAdd);
        return added;
    }
};

}  // namespace editing
