// The toggle's handler.
#include "gameplay/random_destroy.hpp"

#include "engine/core/type_registry.hpp"

namespace gameplay {

// Writes the static member, so the value applies to the whole scene, whichever instance receives
// it.
void RandomDestroy::Change(bool on) {
    canDestroy = on;
}

void RandomDestroy::describe(engine::TypeInfo<RandomDestroy>& t) {
    t.method("Change", &RandomDestroy::Change);
}

}  // namespace gameplay
