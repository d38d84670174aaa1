// What an audio backend does for the audio system: decode clips, start voices and stop, pause and re-level
// them, and say whether one is still sounding. The SDL backend plays on a device; the null one records.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;

// One playing of one clip; 0 is "none".
using VoiceId = std::uint32_t;

struct VoiceStart {
    std::string source;  // the playing object's name, for records and messages
    float volume = 1;    // already clamped and scaled by the listener's volume
    bool loop = false;
};

class AudioBackend {
public:
    AudioBackend();
    virtual ~AudioBackend();
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    // The backend clips are decoded for when they load: the current audio system's; nullptr when none runs.
    static AudioBackend* current();

    virtual std::string_view name() const = 0;
    // Unique for the run, so data a clip keeps for a closed device is never taken for this one's.
    std::uint64_t instance() const { return instance_; }

    // Makes the clip ready to play; false with `error` saying why when it cannot be decoded.
    virtual bool prepare(const AudioClip& clip, std::string& error) = 0;
    // 0 (after a log line saying why) when the voice cannot start.
    virtual VoiceId play(const AudioClip& clip, const VoiceStart& start) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // Sounding now: started, not stopped or paused, and (unless looping) not yet at the clip's end.
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Forgets a voice that ended by itself; unlike stop, nothing is heard or recorded.
    virtual void release(VoiceId voice) = 0;

private:
    std::uint64_t instance_;
};

}  // namespace engine
