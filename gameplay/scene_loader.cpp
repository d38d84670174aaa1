// Loads through the runtime's scene manager, which reports an index outside the build list.
#include "gameplay/scene_loader.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"

namespace gameplay {

void SceneLoader::LoadSceneByIndex(int buildIndex) {
    engine::Runtime::current().scenes().loadScene(buildIndex);
}

void SceneLoader::describe(engine::TypeInfo<SceneLoader>& t) {
    t.method("LoadSceneByIndex", &SceneLoader::LoadSceneByIndex);
}

}  // namespace gameplay
