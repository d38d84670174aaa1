// Voices per source and the end-of-frame sweep.
#include "engine/audio/audio_system.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

// Keeps at most one voice per source, pairing the source with the backend's voice id. Play, stop
// and pause reach the backend at once, while volume changes and ended voices wait for present().
// The system and its backend are provided to the context for as long as the system lives, which is
// how sources find it.
AudioSystem::AudioSystem(EngineContext& context, AudioBackend& backend)
    : backend_(backend), context_(context) {
    context.provide<AudioSystem>(this);
    context.provide<AudioBackend>(&backend_);
}

AudioSystem::~AudioSystem() {
    // Stopped while the clips in voices_ are still held, since a backend may be using them.
    for (const Voice& v : voices_) backend_.stop(v.id);
    context_.withdraw(this);
    context_.withdraw(&backend_);
}

AudioSystem* AudioSystem::current() {
    return findInCurrentContext<AudioSystem>();
}

AudioSystem::Voice* AudioSystem::find(const AudioSource& source) {
    auto it = std::find_if(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.source.id() == source.id(); });
    return it == voices_.end() ? nullptr : &*it;
}

const AudioSystem::Voice* AudioSystem::find(const AudioSource& source) const {
    return const_cast<AudioSystem*>(this)->find(source);
}

void AudioSystem::play(AudioSource& source) {
    // Stopping first makes a second play restart the clip instead of layering a second voice.
    stop(source);
    if (!source.clip) return;
    VoiceStart start{source.gameObject().name(), source.effectiveVolume(), source.loop};
    VoiceId id = backend_.play(*source.clip, start);
    // A voice that failed to start isn't stored, so the source simply reads as not playing.
    if (id != 0) voices_.push_back({Ref<AudioSource>(source), id, source.clip, start.volume, false});
}

void AudioSystem::stop(AudioSource& source) {
    Voice* v = find(source);
    if (!v) return;
    backend_.stop(v->id);
    voices_.erase(voices_.begin() + (v - voices_.data()));
}

void AudioSystem::setPaused(AudioSource& source, bool paused) {
    Voice* v = find(source);
    if (!v || v->paused == paused) return;
    // A one-shot that has already ended stays ended rather than resuming from nowhere.
    if (!paused || backend_.isPlaying(v->id)) {
        backend_.setPaused(v->id, paused);
        v->paused = paused;
    }
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    const Voice* v = find(source);
    return v && !v->paused && backend_.isPlaying(v->id);
}

void AudioSystem::present() {
    std::erase_if(voices_, [&](Voice& v) {
        AudioSource* source = v.source.get();
        if (!source) {
            backend_.stop(v.id);
            return true;
        }
        // A paused voice also reports not playing, so without the paused check it would be
        // released and could never resume.
        if (!v.paused && !backend_.isPlaying(v.id)) {
            backend_.release(v.id);
            return true;
        }
        float volume = source->effectiveVolume();
        // Compared with the last value sent, so an unchanged volume costs no backend call.
        if (volume != v.sentVolume) {
            backend_.setVolume(v.id, volume);
            v.sentVolume = volume;
        }
        return false;
    });
}

}  // namespace engine
