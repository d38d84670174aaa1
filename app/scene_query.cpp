// Scene lookups for scripts.
#include "app/scene_query.hpp"

namespace app {

engine::Component* firstLiveComponent(const engine::Scene& scene, const engine::TypeDescriptor& type) {
    for (engine::GameObject* object : scene.objects()) {
        if (!object->alive() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components())
            if (component->alive() && type.isInstance(*component)) return component.get();
    }
    return nullptr;
}

}  // namespace app
