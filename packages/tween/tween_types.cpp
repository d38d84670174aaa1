// Registration of the tween components.
#include "packages/tween/tween_types.hpp"

#include "engine/core/type_registry.hpp"
#include "packages/tween/tween_animation.hpp"
#include "packages/tween/tween_visual_manager.hpp"

namespace tween {

// Makes the tween animation and its visual manager known to the type registry, each under the name
// given beside its class.
void registerTweenTypes() {
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    r.add<TweenAnimation>("TweenAnimation");
    r.add<TweenVisualManager>("TweenVisualManager");
}

}  // namespace tween
