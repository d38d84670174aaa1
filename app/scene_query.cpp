// Scene lookups for scripts.
#include "app/scene_query.hpp"

namespace app {
namespace {

// Finds components and objects in a scene for script commands. A search by type walks the scene's
// objects and asks componentOn about those that are alive and active; a search by path picks a
// root by its first name and lets descend follow the rest through childNamed. Nothing is cached,
// so a result reflects the scene at the time of the call.
std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

engine::GameObject* childNamed(const engine::GameObject& parent, std::string_view name) {
    for (engine::Transform* child : parent.transform().children())
        if (child->gameObject().alive() && child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
}

// Walks `rest` ("Panel/Start") down from `from`; on a missing name, reports it and returns nullptr.
engine::GameObject* descend(engine::GameObject* from, std::string_view rest, std::string& error) {
    while (from && !rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        engine::GameObject* next = childNamed(*from, name);
        if (!next) error = inQuotes(from->path()) + " has no child " + inQuotes(name);
        from = next;
        // For "Panel/Start" the first pass looks up "Panel" and leaves "Start"; the second finds
        // no slash, leaves nothing and ends the loop.
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    return from;
}

}  // namespace

engine::Component* firstLiveComponent(const engine::Scene& scene, const engine::TypeDescriptor& type) {
    for (engine::GameObject* object : scene.objects()) {
        // Inactive objects are passed over here, while objectAtPath accepts them.
        if (!object->alive() || !object->activeInHierarchy()) continue;
        if (engine::Component* component = componentOn(*object, type)) return component;
    }
    return nullptr;
}

engine::GameObject* objectAtPath(const engine::Scene& scene, std::string_view path, std::string& error) {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    std::string firstError;
    // Roots may share a name: the path names the first one under which it goes on.
    for (engine::GameObject* root : scene.roots()) {
        if (root->name() != rootName) continue;
        std::string missing;
        // With no slash in the path, `rest` is empty and descend returns the root itself.
        if (engine::GameObject* found = descend(root, rest, missing)) return found;
        // If several roots match and none leads to the object, the message comes from the first of
        // them. An empty firstError after the loop therefore means that no root had the name.
        if (firstError.empty()) firstError = missing;
    }
    error = !firstError.empty()
                ? firstError
                : "scene " + inQuotes(scene.name()) + " has no root object " + inQuotes(rootName);
    return nullptr;
}

engine::Component* componentOn(const engine::GameObject& object, const engine::TypeDescriptor& type) {
    for (const auto& component : object.components())
        if (component->alive() && type.isInstance(*component)) return component.get();
    return nullptr;
}

}  // namespace app
