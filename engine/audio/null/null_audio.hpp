// The backend for headless runs and tests: nothing is heard; every play, stop, pause and volume change is
// recorded with its frame, and a voice counts as playing for its clip's length of game time (or for ever
// while it loops).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

enum class AudioEventKind { Play, Stop, Pause, Resume, Volume };
const char* audioEventKindName(AudioEventKind kind);

struct AudioEvent {
    std::string source;  // the object the playing source is on
    std::string clip;
    AudioEventKind kind = AudioEventKind::Play;
    float value = 0;  // the voice's volume (Play, Volume); 0 otherwise
    std::int64_t frame = 0;
    friend bool operator==(const AudioEvent&, const AudioEvent&) = default;
};
std::ostream& operator<<(std::ostream& out, const AudioEvent& event);

class NullAudio : public AudioBackend {
public:
    std::string_view name() const override { return "null"; }
    const std::vector<AudioEvent>& events() const { return events_; }
    void clearEvents() { events_.clear(); }

    bool prepare(const AudioClip&, std::string&) override { return true; }
    VoiceId play(const AudioClip& clip, const VoiceStart& start) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void release(VoiceId voice) override { voices_.erase(voice); }

private:
    struct Voice {
        std::string source, clip;
        double length = 0;
        bool loop = false;
        bool paused = false;
        double playedBefore = 0;  // seconds heard before the latest resume
        double resumedAt = 0;
    };
    void record(const Voice& v, AudioEventKind kind, float value);

    std::unordered_map<VoiceId, Voice> voices_;
    std::vector<AudioEvent> events_;
    VoiceId next_ = 0;
};

}  // namespace engine
