// Hiding the sound object once its time is up; it starts only once, so showing it again keeps it.
#include "gameplay/engine_start_sound.hpp"

#include "engine/core/type_registry.hpp"

namespace gameplay {

void EngineStartSound::start() {
    invoke("offSound", static_cast<float>(off));
}

void EngineStartSound::offSound() {
    gameObject().setActive(false);
}

void EngineStartSound::describe(engine::TypeInfo<EngineStartSound>& t) {
    t.field("off", &EngineStartSound::off).method("offSound", &EngineStartSound::offSound);
}

}  // namespace gameplay
