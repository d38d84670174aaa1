// Scene ownership and the lifecycle transitions of its behaviours (awake, enable, start, disable, destroy).
#include "engine/core/scene.hpp"

#include <algorithm>
#include <cassert>

#include "engine/core/callback_guard.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

// Owns the scene's objects and carries their behaviours through the lifecycle. componentAttached
// files a behaviour in behaviours_ and in one list per frame hook it implements; refresh then
// compares the state it should be in with live_ and fires the callbacks for the change.
// startPending gives Start, after which syncHooks lets runHook call the behaviour each frame.
// Destroying runs callbacks, marks things dead and empties list entries in place, so a walk in
// progress keeps its indices. releaseDestroyed later frees the memory and closes the gaps, and
// must not run during a walk.
Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {
    hierarchyChanged();
}

// The counter is shared by all scenes, which keeps values unique across them: if scene A holds 1
// and scene B holds 2, the next change in A gives 3. A system that switches scenes therefore
// always sees a difference.
void Scene::hierarchyChanged() {
    static std::uint64_t last = 0;
    hierarchyVersion_ = ++last;
}

Scene::~Scene() {
    shutDown();
    releaseDestroyed();
}

// The transform is attached before anything else because it is fetched from the front of
// components_ and destroyObject relies on it being there until the end. The returned reference
// stays valid while objects_ grows, since only the owning pointers move. Under a parent the new
// object keeps its local values.
GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject& o = *objects_.back();
    o.scene_ = this;
    o.attach(std::unique_ptr<Component>(new Transform()), typeid(Transform));
    o.transform_ = static_cast<Transform*>(o.components_.front().get());
    if (parent) o.transform_->setParent(parent, false);
    return o;
}

std::vector<GameObject*> Scene::objects() const {
    std::vector<GameObject*> list;
    for (const auto& o : objects_)
        if (o->alive()) list.push_back(o.get());
    return list;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> list;
    for (const auto& o : objects_)
        if (o->alive() && !o->transform().parent()) list.push_back(o.get());
    return list;
}

std::size_t Scene::objectCount() const {
    return static_cast<std::size_t>(
        std::count_if(objects_.begin(), objects_.end(), [](auto& o) { return o->alive(); }));
}

GameObject* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->compareTag(tag)) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> list;
    for (const auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->compareTag(tag)) list.push_back(o.get());
    return list;
}

// A plain name matches an object at any depth, in creation order, while a path must begin at a
// root: "Canvas/Panel/Button" looks for a root "Canvas" and hands "Panel/Button" to
// Transform::find. When one root of that name lacks the rest of the path, or the object found is
// inactive, the next root of the same name is tried.
GameObject* Scene::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (const auto& o : objects_)
            if (o->alive() && o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
        return nullptr;
    }
    std::size_t slash = nameOrPath.find('/');
    std::string_view rootName = nameOrPath.substr(0, slash);
    for (GameObject* root : roots()) {
        if (root->name() != rootName) continue;
        if (Transform* t = root->transform().find(nameOrPath.substr(slash + 1)))
            if (t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

void Scene::componentAttached(Component& c) {
    hierarchyChanged();
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    // The behaviour remembers its index in each list, so syncHooks and forget reach its entries
    // without a search. The entries start with runs false and stay silent until Start is due.
    b->sceneSlot_ = behaviours_.size();
    behaviours_.push_back(b);
    for (std::size_t h = 0; h < kFrameHookCount; ++h) {
        if (FrameHookCall call = (*b->hooks_)[h]) {
            b->hookSlots_[h] = static_cast<std::uint32_t>(hookLists_[h].size());
            hookLists_[h].push_back({b, call, false});
        }
    }
    if (holds_ > 0)
        held_.push_back(Ref<Component>(&c));
    else
        refresh(*b);
}

// Holds nest, and only the last resume runs the lifecycle. The queue is moved out first because a
// callback may hold again and attach components, which would grow held_ during the loop.
void Scene::resumeLifecycle() {
    assert(holds_ > 0 && "resumeLifecycle follows a holdLifecycle");
    if (holds_ == 0 || --holds_ > 0) return;
    auto held = std::move(held_);
    held_.clear();
    for (auto& ref : held)
        if (auto* b = dynamic_cast<Behaviour*>(ref.get())) refresh(*b);
}

// Brings one behaviour to the state its flags ask for; calling it again without a change does
// nothing. A disabled behaviour on an active object gets Awake but no OnEnable. awoken_ and live_
// are set before their callbacks, so a nested refresh from inside one does not fire it twice.
void Scene::refresh(Behaviour& b) {
    if (holds_ > 0 || !b.alive()) return;
    bool active = running_ && b.gameObject().activeInHierarchy();
    if (active && !b.awoken_) {
        b.awoken_ = true;
        guardedCall(b, "Awake", [&] { b.awake(); });
        if (!b.alive()) return;
    }
    // The flags are read again because Awake may have disabled the behaviour or deactivated its
    // object; live then stays false and OnEnable is skipped.
    bool live = active && b.enabled_ && b.awoken_ && b.gameObject().activeInHierarchy();
    if (live == b.live_) return;
    b.live_ = live;
    syncHooks(b);
    hierarchyChanged();
    if (live) {
        if (!b.started_) pendingStart_.push_back(Ref<Behaviour>(&b));
        guardedCall(b, "OnEnable", [&] { b.onEnable(); });
    } else {
        guardedCall(b, "OnDisable", [&] { b.onDisable(); });
    }
}

void Scene::syncHooks(Behaviour& b) {
    const bool runs = b.live_ && b.started_ && b.alive();
    for (std::size_t h = 0; h < kFrameHookCount; ++h)
        if ((*b.hooks_)[h]) hookLists_[h][b.hookSlots_[h]].runs = runs;
}

void Scene::refreshObject(GameObject& o) {
    hierarchyChanged();
    // Routines end when the object goes inactive, and before any OnDisable below. A behaviour that
    // is merely disabled does not lose its routines through refresh.
    if (!o.activeInHierarchy())
        if (Runtime* rt = Runtime::currentOrNull())
            for (const auto& c : o.components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) rt->routines().stopOwnedBy(*b);
    // Index loop: a callback may add components to this object.
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(o.components_[i].get())) refresh(*b);
}

void Scene::run() {
    if (running_) return;
    // Set before the loop, so that a component attached by an Awake is refreshed on attachment.
    // The loop may reach it again, which changes nothing. Null entries belong to behaviours
    // destroyed along the way.
    running_ = true;
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]) refresh(*b);
}

// Only roots are destroyed here, as destroyObject takes their children along. The size is read
// again each turn, so a root created by a callback is destroyed too.
void Scene::shutDown() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.alive() && !o.transform().parent()) destroyObject(o);
    }
    running_ = false;
}

// Entries are emptied rather than erased: erasing would shift the others and make their stored
// slots wrong. An emptied hook entry has runs false, so a walk passes over it.
void Scene::forget(Behaviour& b) {
    if (b.sceneSlot_ < behaviours_.size() && behaviours_[b.sceneSlot_] == &b)
        behaviours_[b.sceneSlot_] = nullptr;
    for (std::size_t h = 0; h < kFrameHookCount; ++h)
        if ((*b.hooks_)[h]) hookLists_[h][b.hookSlots_[h]] = {};
    if (Runtime* rt = Runtime::currentOrNull()) rt->routines().stopOwnedBy(b);
    needsRelease_ = true;
}

void Scene::destroyComponent(Component& c) {
    // The transform cannot be removed on its own; destroyObject marks it dead as its last
    // component.
    if (!c.alive() || &c == &c.gameObject().transform()) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->live_) {
            b->live_ = false;
            syncHooks(*b);
            guardedCall(*b, "OnDisable", [&] { b->onDisable(); });
        }
        // OnDestroy goes only to behaviours that had Awake, so one on an object that was never
        // active leaves without callbacks.
        if (b->awoken_) guardedCall(*b, "OnDestroy", [&] { b->onDestroy(); });
        forget(*b);
    }
    c.markDestroyed();
    needsRelease_ = true;
    hierarchyChanged();
}

void Scene::destroyObject(GameObject& o) {
    if (!o.alive()) return;
    // Children go first, so a parent's OnDestroy still finds its own components but not its children.
    while (!o.transform().children().empty()) {
        // The recursive call detaches the child from this transform, which is what shortens the
        // list and ends the loop.
        Transform* child = o.transform().children().back();
        destroyObject(child->gameObject());
    }
    for (std::size_t i = o.components_.size(); i-- > 0;) destroyComponent(*o.components_[i]);
    o.transform().detachFromParent();
    o.transform().markDestroyed();
    o.markDestroyed();
    needsRelease_ = true;
    hierarchyChanged();
}

// Clearing reported_ lets a transform enter the list again on its next change. The result may hold
// ids of transforms destroyed since they moved, so a caller has to resolve each one and expect
// null.
std::vector<ObjectId> Scene::takeMovedTransforms() {
    std::vector<ObjectId> moved = std::move(movedTransforms_);
    movedTransforms_.clear();
    for (ObjectId id : moved)
        if (auto* t = dynamic_cast<Transform*>(Object::resolve(id))) t->reported_ = false;
    return moved;
}

void Scene::releaseDestroyed() {
    if (!needsRelease_) return;
    needsRelease_ = false;
    for (auto& o : objects_) {
        if (!o->alive()) continue;
        auto& comps = o->components_;
        comps.erase(std::remove_if(comps.begin(), comps.end(), [](auto& c) { return !c->alive(); }),
                    comps.end());
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return !o->alive(); }),
                   objects_.end());
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    // Closing gaps shifts what follows, so slots are renumbered: with entry 1 of three emptied,
    // the behaviour at 2 moves to 1. Without this, syncHooks would write to another behaviour's
    // entry.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->sceneSlot_ = i;
    for (std::size_t h = 0; h < kFrameHookCount; ++h) {
        auto& list = hookLists_[h];
        list.erase(std::remove_if(list.begin(), list.end(), [](const HookEntry& e) { return !e.behaviour; }),
                   list.end());
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i].behaviour->hookSlots_[h] = static_cast<std::uint32_t>(i);
    }
}

void Scene::startPending() {
    // Starting may enable more behaviours; they start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (!b || b->started_ || !b->live_) continue;
        b->started_ = true;
        syncHooks(*b);
        guardedCall(*b, "Start", [&] { b->start(); });
    }
    // A behaviour disabled before its Start stays queued. Enabling it again queues it a second
    // time; the first entry starts it, the second is skipped because started_ is set, and both
    // leave here.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](const Ref<Behaviour>& r) {
                                           Behaviour* b = r.get();
                                           return !b || b->started_;
                                       }),
                        pendingStart_.end());
}

void Scene::runHook(FrameHook hook, std::string_view callback) {
    const auto& list = hookLists_[static_cast<std::size_t>(hook)];
    // Index loop over copies: a callback may attach behaviours, which grows the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const HookEntry e = list[i];
        // runs is read when the walk arrives, so a behaviour disabled by an earlier callback is
        // not called in this pass.
        if (e.runs) guardedCall(*e.behaviour, callback, [&] { e.call(*e.behaviour); });
    }
}

void Scene::updateAll() {
    runHook(FrameHook::Update, "Update");
}

void Scene::lateUpdateAll() {
    runHook(FrameHook::LateUpdate, "LateUpdate");
}

void Scene::guiAll() {
    runHook(FrameHook::Gui, "OnGUI");
}

}  // namespace engine
