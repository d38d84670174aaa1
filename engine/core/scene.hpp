// A scene owns its scene objects. A running scene gives its components the lifecycle; a scene that is only
// being built, or holds templates, does not.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name, int buildIndex = -1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool running() const { return running_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Every live object, in creation order.
    std::vector<GameObject*> objects() const;
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const;

    // Lookups over live objects that are active in the hierarchy.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    // By name, or by a path from a root ("Canvas/Panel/Button").
    GameObject* find(std::string_view nameOrPath) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* c = o->getComponent<T>()) return c;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& o : objects_) {
            if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* c : o->getComponents<T>()) found.push_back(c);
        }
        return found;
    }

    // Starts the lifecycle: every component on an active object awakes and, if enabled, is enabled.
    void run();
    // Ends it: every live behaviour is disabled and every component destroyed.
    void shutDown();

    // Destroys now: callbacks run, handles go null; memory is released at the end of the frame.
    void destroyObject(GameObject& object);
    void destroyComponent(Component& component);
    // Releases what was destroyed; called by the runtime once no walk over the scene is in progress.
    void releaseDestroyed();

    // The behaviours of a running scene, for the frame loop. Entries of destroyed ones are null until the
    // next release.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    // While a scene file or a template copy is being filled in, new components wait for their fields
    // before they awake; resume runs their lifecycle.
    void holdLifecycle() { ++holds_; }
    void resumeLifecycle();

    // Moves whenever what the hierarchy holds or shows changes: objects and components made or destroyed,
    // parents and sibling order, activation, behaviours going live or not. A system that keeps something
    // built from the hierarchy (the UI tree) builds it again when this differs from the value it saw. No
    // two scenes ever share a value.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

    // The tracked transforms (Transform::setTracked) that changed since the previous call, each once.
    std::vector<ObjectId> takeMovedTransforms();

    // Frame-loop steps over this scene's behaviours.
    void startPending();
    void updateAll();
    void lateUpdateAll();
    void guiAll();

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    // One step's callers, in the order their behaviours were attached. An entry leaving during a walk is
    // emptied in place (the walk goes on past it) and removed at the next release.
    struct HookEntry {
        Behaviour* behaviour = nullptr;
        FrameHookCall call = nullptr;
        // Live and started: the behaviour's own flags, copied here so a walk need not read the behaviour.
        bool runs = false;
    };
    void runHook(FrameHook hook, std::string_view callback);
    // Copies the behaviour's live and started state into its hook entries.
    void syncHooks(Behaviour& b);

    void hierarchyChanged();
    void componentAttached(Component& c);
    void refresh(Behaviour& b);
    void refreshObject(GameObject& o);
    void forget(Behaviour& b);

    std::string name_;
    int buildIndex_;
    bool running_ = false;
    int holds_ = 0;
    bool needsRelease_ = false;
    std::uint64_t hierarchyVersion_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::array<std::vector<HookEntry>, kFrameHookCount> hookLists_;
    std::vector<Ref<Component>> held_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<ObjectId> movedTransforms_;
};

}  // namespace engine
