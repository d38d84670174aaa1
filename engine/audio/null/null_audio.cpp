// Recording plays and timing voices on the runtime's clock.
#include "engine/audio/null/null_audio.hpp"

#include <ostream>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/runtime.hpp"

namespace engine {
namespace {

// Unscaled, because a device keeps playing while the game's time scale is 0 (a pause menu still hears
// its sounds end); in a headless world this is still the fixed-step time, never the wall clock.
double now() {
    // With no runtime the time stays 0, so a voice's played time doesn't advance.
    Runtime* runtime = Runtime::currentOrNull();
    return runtime ? runtime->clock().unscaledTime : 0;
}

std::int64_t frame() {
    Runtime* runtime = Runtime::currentOrNull();
    return runtime ? runtime->clock().frameCount : 0;
}

}  // namespace

const char* audioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "Play";
        case AudioEventKind::Stop:
            return "Stop";
        case AudioEventKind::Pause:
            return "Pause";
        case AudioEventKind::Resume:
            return "Resume";
        case AudioEventKind::Volume:
            return "Volume";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const AudioEvent& e) {
    return out << audioEventKindName(e.kind) << " " << e.clip << " on " << e.source << " (" << e.value
               << ") at frame " << e.frame;
}

VoiceId NullAudio::play(const AudioClip& clip, const VoiceStart& start) {
    // Incremented before use, so the first id is 1 and 0 keeps its meaning of no voice.
    VoiceId id = ++next_;
    Voice& v = voices_[id];
    v.source = start.source;
    v.clip = clip.name();
    v.length = clip.length();
    v.loop = start.loop;
    v.resumedAt = now();
    record(v, AudioEventKind::Play, start.volume);
    return id;
}

// A one-shot past its end stays in the map until stopped or released, so stopping it still records
// an event; an unknown id records nothing.
void NullAudio::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    record(it->second, AudioEventKind::Stop, 0);
    voices_.erase(it);
}

void NullAudio::setPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused == paused) return;
    Voice& v = it->second;
    // Only the time between resumes is counted. Started at 10 and paused at 12, a voice has
    // playedBefore 2; resumed at 20, it has played 2 + (21 - 20) = 3 seconds at time 21.
    if (paused)
        v.playedBefore += now() - v.resumedAt;
    else
        v.resumedAt = now();
    v.paused = paused;
    record(v, paused ? AudioEventKind::Pause : AudioEventKind::Resume, 0);
}

// The level lives only in the event, since timing doesn't depend on it.
void NullAudio::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) record(it->second, AudioEventKind::Volume, volume);
}

bool NullAudio::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.paused) return false;
    const Voice& v = it->second;
    // The strict comparison ends a one-shot exactly at its length, and a clip of length 0 never
    // counts as playing unless it loops.
    return v.loop || v.playedBefore + (now() - v.resumedAt) < v.length;
}

// Names are copied into the event, so the record outlives the erased voice.
void NullAudio::record(const Voice& v, AudioEventKind kind, float value) {
    events_.push_back({v.source, v.clip, kind, value, frame()});
}

}  // namespace engine
