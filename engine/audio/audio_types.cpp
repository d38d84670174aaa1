// Registration of the audio folder's component types.
#include "engine/audio/audio_types.hpp"

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

void registerAudioTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<AudioSource>("AudioSource");
    registry.add<AudioListener>("AudioListener");
}

}  // namespace engine
