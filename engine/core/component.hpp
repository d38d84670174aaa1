// Components live on scene objects; behaviours are components with an enabled flag and the engine's
// lifecycle callbacks. The order in which the engine calls them is written down in frame_order.md.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class TypeDescriptor;
class Camera;
class Collider;
struct Collision;

class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The registered type of this component ("Transform", "RoadLights"), or "?" for an unregistered one.
    std::string_view typeName() const;
    const TypeDescriptor* descriptor() const;

    template <class T>
    T* getComponent() const;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

class Behaviour;

// The steps of the frame loop that call one callback of every live behaviour. The loop keeps a list per
// step of only the behaviours whose type has that callback of its own, so a type that leaves a callback
// empty is never visited for it.
enum class FrameHook : std::uint8_t { Update, LateUpdate, Gui };
inline constexpr std::size_t kFrameHookCount = 3;
// One type's callback for each step, called without a virtual dispatch; null where the type has none.
using FrameHookCall = void (*)(Behaviour&);
using FrameHooks = std::array<FrameHookCall, kFrameHookCount>;

template <class T>
const FrameHooks& frameHooksOf();

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    // Enabled, on an object that is active in the hierarchy, in a running scene.
    bool isActiveAndEnabled() const { return live_; }
    // start() has run (engine systems call a behaviour's later callbacks only after it).
    bool started() const { return started_; }

    // Lifecycle, in the order the engine calls it. Every callback is optional.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    // After a camera on this object has rendered; immediate-mode drawing here goes into that camera's image.
    virtual void onPostRender(Camera&) {}
    // The immediate-mode GUI pass.
    virtual void onGUI() {}
    // Contacts, dispatched after the physics step to the behaviours of both objects, each told the other.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collision& /*collision*/) {}
    virtual void onCollisionExit(Collision& /*collision*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Calls the registered method `method` of this component after `seconds` of scaled time. The call is
    // never cancelled (disabling does not stop it); it is dropped only if the object is destroyed first.
    void invoke(std::string_view method, float seconds);
    // Starts a routine owned by this behaviour: it runs at once up to its first wait and stops when the
    // object is deactivated or destroyed.
    RoutineHandle startCoroutine(Routine routine);
    void stopCoroutine(RoutineHandle handle);
    void stopAllCoroutines();

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    template <class T>
    friend std::unique_ptr<T> makeComponent();
    static const FrameHooks kVirtualHooks;

    // Bound by makeComponent to the dynamic type's own callbacks; through the vtable until then.
    const FrameHooks* hooks_ = &kVirtualHooks;
    std::array<std::uint32_t, kFrameHookCount> hookSlots_{};  // index in the scene's list of each hook
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // cached isActiveAndEnabled, kept by the scene
    std::size_t sceneSlot_ = 0;  // index in the scene's behaviour list
};

namespace detail {

// Each returns T's own callback for one step: null when T only inherits the empty default (its member then
// has Behaviour's type), a qualified call when T declares it in reach (the component was made as exactly T,
// so the vtable is skipped), and a virtual call when T declares it out of reach.
template <class T>
FrameHookCall updateOf() {
    if constexpr (!requires { &T::update; })
        return [](Behaviour& b) { b.update(); };
    else if constexpr (std::is_same_v<decltype(&T::update), void (Behaviour::*)()>)
        return nullptr;
    else
        return [](Behaviour& b) {
            assert(typeid(b) == typeid(T));
            static_cast<T&>(b).T::update();
        };
}
template <class T>
FrameHookCall lateUpdateOf() {
    if constexpr (!requires { &T::lateUpdate; })
        return [](Behaviour& b) { b.lateUpdate(); };
    else if constexpr (std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>)
        return nullptr;
    else
        return [](Behaviour& b) {
            assert(typeid(b) == typeid(T));
            static_cast<T&>(b).T::lateUpdate();
        };
}
template <class T>
FrameHookCall guiOf() {
    if constexpr (!requires { &T::onGUI; })
        return [](Behaviour& b) { b.onGUI(); };
    else if constexpr (std::is_same_v<decltype(&T::onGUI), void (Behaviour::*)()>)
        return nullptr;
    else
        return [](Behaviour& b) {
            assert(typeid(b) == typeid(T));
            static_cast<T&>(b).T::onGUI();
        };
}

}  // namespace detail

template <class T>
const FrameHooks& frameHooksOf() {
    static const FrameHooks hooks{detail::updateOf<T>(), detail::lateUpdateOf<T>(), detail::guiOf<T>()};
    return hooks;
}

// Every component is made through this, so a behaviour's frame-loop steps are bound to its exact type.
template <class T>
std::unique_ptr<T> makeComponent() {
    std::unique_ptr<T> component(new T());
    if constexpr (std::is_base_of_v<Behaviour, T>)
        static_cast<Behaviour&>(*component).hooks_ = &frameHooksOf<T>();
    return component;
}

}  // namespace engine
