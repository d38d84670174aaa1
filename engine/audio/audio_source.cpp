// Playing a source through the current audio system, and its registered fields and methods.
#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {
namespace {

// Passes a source's calls to whichever audio system is current, looked up anew on each call, so
// the source itself holds no voice or playing state. Enabling may start the sound and disabling
// stops it.
std::string where(const AudioSource& source) {
    return "AudioSource on \"" + source.gameObject().name() + "\"";
}

}  // namespace

// Muting leaves the stored volume alone, so unmuting brings it back. A source at 0.5 under a
// listener at 0.5 gives 0.25.
float AudioSource::effectiveVolume() const {
    return mute ? 0 : volume() * AudioListener::volume();
}

void AudioSource::play() {
    if (!clip) {
        log::warning(where(*this) + " has no clip to play (set its clip to a sound name)");
        return;
    }
    if (!isActiveAndEnabled()) {
        log::warning(where(*this) + " cannot play while it is disabled or its object is inactive");
        return;
    }
    AudioSystem* system = AudioSystem::current();
    if (!system) {
        log::warning(
            where(*this) + " cannot play \"" + clip->name() +
            "\": no audio system is running (the game makes one at start; tests make an AudioSystem)");
        return;
    }
    system->play(*this);
}

// Without an audio system there can be no voice to stop, so unlike play this stays silent about
// it.
void AudioSource::stop() {
    if (AudioSystem* system = AudioSystem::current()) system->stop(*this);
}

void AudioSource::pause() {
    if (AudioSystem* system = AudioSystem::current()) system->setPaused(*this, true);
}

void AudioSource::unPause() {
    if (AudioSystem* system = AudioSystem::current()) system->setPaused(*this, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::current();
    return system && system->isPlaying(*this);
}

void AudioSource::onEnable() {
    // The clip is checked here so that an empty source set to play on awake doesn't log play's
    // warning.
    if (playOnAwake && clip) play();
}

// A source that is switched off or whose object is hidden falls silent, as it would on a device.
void AudioSource::onDisable() {
    stop();
}

// The raw volume_ is registered, so a scene can store 1.5 in it; volume() clamps on reading and
// yields 1.
void AudioSource::describe(TypeInfo<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("mute", &AudioSource::mute)
        .method("Play", &AudioSource::play)
        .method("Stop", &AudioSource::stop)
        .method("Pause", &AudioSource::pause)
        .method("UnPause", &AudioSource::unPause);
}

}  // namespace engine
