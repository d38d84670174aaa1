// Components live on scene objects; behaviours are components with an enabled flag and the engine's
// lifecycle callbacks. The order in which the engine calls them is written down in frame_order.md.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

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
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // cached isActiveAndEnabled, kept by the scene
    std::size_t sceneSlot_ = 0;  // index in the scene's behaviour list
};

}  // namespace engine
