// The fire is copied at once; the replacement comes with the delayed Destroy.
#include "gameplay/catch_fire.hpp"

#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "gameplay/scene_templates.hpp"
#include "gaze/vr_interactive_item.hpp"

namespace gameplay {

// Answers a click in two steps: the fire is copied at the object's transform at once, and a
// delayed Destroy() copies the replacement there and removes the object.
void CatchFire::onPointerClick(engine::PointerEventData&) {
    copyAt(fire, transform(), *this, "fire");
    invoke("Destroy", 5);
}

void CatchFire::Destroy() {
    if (replaced_) return;
    replaced_ = true;
    copyAt(destroy, transform(), *this, "destroy");
    engine::destroy(gameObject());
}

void CatchFire::describe(engine::TypeInfo<CatchFire>& t) {
    // Destroy is registered under the same string that invoke() is given; change both together.
    t.field("fire", &CatchFire::fire)
        .field("destroy", &CatchFire::destroy)
        .method("Destroy", &CatchFire::Destroy)
        .require<GazeInput::VRInteractiveItem>()
        .require<engine::BoxCollider>();
}

}  // namespace gameplay
