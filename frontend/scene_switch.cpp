// By name, as the mode and level panels name it; the scene manager reports a name missing from the build.
#include "frontend/scene_switch.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/scene_manager.hpp"

namespace frontend {

void loadGameplayScene() {
    engine::Runtime::current().scenes().loadScene("GamePlay");
}

}  // namespace frontend
