// Backend choice and the fallback to silence.
#include "engine/audio/audio_backends.hpp"

#include "engine/audio/null/null_audio.hpp"
#include "engine/audio/sdl/sdl_audio.hpp"
#include "engine/core/log.hpp"

namespace engine {

std::unique_ptr<AudioBackend> makeAudioBackend(AudioBackendKind kind) {
    if (kind == AudioBackendKind::Sdl) {
        std::string error;
        if (auto sdl = SdlAudio::open(error)) return sdl;
        log::warning("audio: no sound device (" + error +
                     "); the game runs silent (set SDL_AUDIODRIVER=dummy where there is no sound card)");
    }
    return std::make_unique<NullAudio>();
}

}  // namespace engine
