// Scene objects: activation through the hierarchy and attaching components.
#include "engine/core/game_object.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

// Keeps each object's cached activeInHierarchy_ in step with its own flag and its parents', and
// attaches components. setActive and parentChanged both lead to refreshActiveInHierarchy, which
// walks down the tree and tells the scene of each object whose state changed. Both addComponent
// forms end in attach.
GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::error("layer " + std::to_string(layer) + " for \"" + path() + "\" is outside 0..31; kept " +
                   std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

std::string GameObject::path() const {
    std::string p = name_;
    // An object that has no transform yet gives just its own name.
    for (const Transform* t = transform_ ? transform_->parent() : nullptr; t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

void GameObject::setActive(bool active) {
    if (!alive() || activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActiveInHierarchy();
}

void GameObject::parentChanged() {
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // The children depend on this object only through this flag, so when it stays the same the
    // walk can stop here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    if (scene_) scene_->refreshObject(*this);
    // Index loop: a callback above may have re-parented children.
    const auto& kids = transform_->children();
    for (std::size_t i = 0; i < kids.size(); ++i) kids[i]->gameObject().refreshActiveInHierarchy();
}

Component& GameObject::addComponent(const TypeDescriptor& type) {
    auto owned = type.create();
    Component& c = *owned;
    attach(std::move(owned), type.type());
    return c;
}

void GameObject::attach(std::unique_ptr<Component> component, std::type_index type) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    // Runs after the push, so the new component is already in the list, and before the scene hears
    // of it.
    if (const TypeDescriptor* d = TypeRegistry::instance().find(type)) d->addRequired(*this);
    if (scene_) scene_->componentAttached(c);
}

}  // namespace engine
