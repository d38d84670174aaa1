// Backend choice and the fallback to silence.
#include "engine/audio/audio_backends.hpp"

#include "engine/audio/deferred_audio.hpp"
#include "engine/audio/null/null_audio.hpp"
#include "engine/audio/sdl/sdl_audio.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

// Opens the SDL device or substitutes a NullAudio, and makeAudioBackend wraps that choice either
// at once or through DeferredAudio. The failure text is returned rather than logged because this
// function may run on DeferredAudio's worker thread.
DeferredAudio::Opened openDevice() {
    std::string error;
    if (auto sdl = SdlAudio::open(error)) return {std::move(sdl), ""};
    return {std::make_unique<NullAudio>(),
            "audio: no sound device (" + error +
                "); the game runs silent (set SDL_AUDIODRIVER=dummy where there is no sound card)"};
}

}  // namespace

std::unique_ptr<AudioBackend> makeAudioBackend(AudioBackendKind kind) {
    switch (kind) {
        case AudioBackendKind::Sdl: {
            DeferredAudio::Opened opened = openDevice();
            if (!opened.warning.empty()) log::warning(opened.warning);
            // The backend is a member of a local struct, so it isn't moved out implicitly; a
            // unique_ptr needs the explicit move.
            return std::move(opened.backend);
        }
        case AudioBackendKind::SdlInBackground:
            return std::make_unique<DeferredAudio>(openDevice);
        case AudioBackendKind::Null:
            break;
    }
    return std::make_unique<NullAudio>();
}

}  // namespace engine
