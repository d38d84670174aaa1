// Objects and generation-checked handles. Anything that names another object across frames holds a Ref<T>,
// which resolves to the object while it lives and to none once it is destroyed.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/errors.hpp"

namespace engine {

struct ObjectId {
    std::uint32_t slot = 0;  // 0 is never used: a zero-initialised id means "none"
    std::uint32_t generation = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
    explicit operator bool() const { return slot != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // False from the moment the object is destroyed (its handles already resolve to none).
    bool alive() const { return alive_; }

    // Handles stop resolving at once; the memory itself is released later by the owner.
    void markDestroyed();

    static Object* resolve(ObjectId id);

private:
    ObjectId id_;
    bool alive_ = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}
    Ref(T& object) : id_(object.id()) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : id_(other.id()) {}

    T* get() const { return static_cast<T*>(Object::resolve(id_)); }
    // Reaching through an empty or dead handle is a scene-building error: the engine stops the callback
    // that did it and names the field.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* object = get();
        if (!object) throw NullReferenceError(this);
        return *object;
    }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    ObjectId id() const { return id_; }
    ObjectId& rawId() { return id_; }  // for copying and remapping by the type registry

    // The same object seen as a more derived type, or none when it is not one.
    template <class U>
    Ref<U> as() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    ObjectId id_;
};

}  // namespace engine
