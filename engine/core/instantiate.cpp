// Two passes: copy every object and component of the template, then point internal references at the copies.
// The copies awake only after their fields are filled in.
#include "engine/core/instantiate.hpp"

#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {
namespace {

// Clones an object with its descendants and components into a scene. Copier::copy builds the new
// tree depth first and records which new id stands for each old one; remap then rewrites the
// handles in the copies, which has to wait until every target exists. The main instantiate holds
// the scene's lifecycle around both passes and the placement, and the other overloads only fill in
// the scene or the options.
struct IdHash {
    // Widened first: std::size_t has 32 bits on some targets (WebAssembly).
    std::size_t operator()(ObjectId id) const {
        return std::hash<std::uint64_t>{}((std::uint64_t(id.slot) << 32) ^ id.generation);
    }
};

struct Copier {
    Scene& into;
    std::unordered_map<ObjectId, ObjectId, IdHash> map;
    std::vector<std::pair<Component*, const TypeDescriptor*>> copied;

    GameObject& copy(const GameObject& from, Transform* parent, bool isRoot) {
        GameObject& to = into.createObject(isRoot ? from.name() + "(Clone)" : from.name(), parent);
        to.setTag(from.tag());
        to.setLayer(from.layer());
        to.setActive(from.activeSelf());
        const Transform& ft = from.transform();
        to.transform().setLocalPositionAndRotation(ft.localPosition(), ft.localRotation());
        to.transform().setLocalScale(ft.localScale());
        map[from.id()] = to.id();
        map[ft.id()] = to.transform().id();
        for (const auto& c : from.components()) {
            // The transform is skipped because the new object already has its own, with the pose
            // copied above.
            if (!c->alive() || c.get() == &ft) continue;
            const TypeDescriptor* d = c->descriptor();
            if (!d) {
                log::error("cannot copy a component of an unregistered type on \"" + from.path() + "\"");
                continue;
            }
            // A component the type of an earlier one required may already be there.
            Component* target = nullptr;
            // isCopied matters when the template carries two components of one type: without it
            // the second would overwrite the copy of the first instead of getting a component of
            // its own.
            for (const auto& existing : to.components())
                if (existing->descriptor() == d && !isCopied(existing.get())) target = existing.get();
            if (!target) target = &to.addComponent(*d);
            // Handles copied here still point into the template until remap runs.
            d->copyFields(*target, *c);
            if (auto* fb = dynamic_cast<const Behaviour*>(c.get()))
                static_cast<Behaviour*>(target)->setEnabled(fb->enabled());
            map[c->id()] = target->id();
            copied.push_back({target, d});
        }
        for (Transform* child : ft.children()) copy(child->gameObject(), &to.transform(), false);
        return to;
    }

    bool isCopied(const Component* c) const {
        for (const auto& [done, d] : copied)
            if (done == c) return true;
        return false;
    }

    void remap() {
        for (auto& [component, d] : copied)
            d->visitRefs(*component, [&](ObjectId& id) {
                // An id missing from the map belongs to something outside the template, so the
                // copy goes on referring to that same object.
                if (auto it = map.find(id); it != map.end()) id = it->second;
            });
    }
};

}  // namespace

GameObject& instantiate(const GameObject& original, Scene& into, const InstantiateOptions& options) {
    into.holdLifecycle();
    Copier copier{into, {}, {}};
    GameObject& root = copier.copy(original, nullptr, true);
    copier.remap();
    Transform& t = root.transform();
    if (options.parent) {
        // A given position is taken as a world position even when worldPositionStays is false.
        if (options.worldPositionStays || options.position) {
            // Place in the world first, then keep that pose under the parent.
            t.setPositionAndRotation(options.position.value_or(original.transform().position()),
                                     options.rotation.value_or(original.transform().rotation()));
            t.setParent(options.parent, true);
        } else {
            // Keeps the template's local pose, now relative to the new parent.
            t.setParent(options.parent, false);
        }
    } else {
        // The copy so far has only the template's local pose. A template at local x 1 under an
        // unrotated, unscaled parent at x 10 must land at 11, so the world pose is set here.
        t.setPositionAndRotation(options.position.value_or(original.transform().position()),
                                 options.rotation.value_or(original.transform().rotation()));
    }
    into.resumeLifecycle();
    return root;
}

GameObject& instantiate(const GameObject& original, const InstantiateOptions& options) {
    return instantiate(original, Runtime::current().scene(), options);
}

GameObject& instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
    InstantiateOptions options;
    options.position = position;
    options.rotation = rotation;
    options.parent = parent;
    return instantiate(original, options);
}

}  // namespace engine
