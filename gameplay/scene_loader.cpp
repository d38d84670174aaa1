// The gameplay scene is build index 1; the store is the only channel between the two scenes.
#include "gameplay/scene_loader.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/store/settings_store.hpp"
#include "gameplay/progress_keys.hpp"

namespace gameplay {

void SceneLoader::PlayMode(int mode) {
    engine::SettingsStore::current().setInt(kModeKey, mode);
    engine::Runtime::current().scenes().loadScene(kGameplaySceneIndex);
}

void SceneLoader::describe(engine::TypeInfo<SceneLoader>& t) {
    t.method("PlayMode", &SceneLoader::PlayMode);
}

}  // namespace gameplay
