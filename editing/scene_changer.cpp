// Loading a scene by name, without watching the load.
#include "editing/scene_changer.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"

namespace editing {

void SceneChanger::LoadNewLevel(std::string name) {
    engine::Runtime::current().scenes().loadSceneAsync(name);
}

void SceneChanger::describe(engine::TypeInfo<SceneChanger>& t) {
    t.method("LoadNewLevel", &SceneChanger::LoadNewLevel);
}

}  // namespace editing
