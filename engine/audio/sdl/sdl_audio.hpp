// The backend that plays on a sound device through SDL2_mixer: each playing source gets a mixer channel of
// its own (more are allocated when all are busy) and is playing for as long as that channel is.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class SdlAudio : public AudioBackend {
public:
    // Opens the default device (SDL_AUDIODRIVER picks the driver); nullptr with `error` when there is none
    // or another SdlAudio already holds it (the mixer is one per process).
    static std::unique_ptr<SdlAudio> open(std::string& error);
    ~SdlAudio() override;

    std::string_view name() const override { return "sdl"; }
    bool prepare(const AudioClip& clip, std::string& error) override;
    VoiceId play(const AudioClip& clip, const VoiceStart& start) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void release(VoiceId voice) override;

    // Seconds of audio the device format holds for the decoded clip; 0 when it does not decode.
    float decodedLength(const AudioClip& clip);
    int channelCount() const { return static_cast<int>(channelVoice_.size()); }

private:
    SdlAudio();
    int freeChannel();
    // The voice's channel, or -1 once the channel has gone to another voice.
    int channelOf(VoiceId voice) const;

    std::vector<VoiceId> channelVoice_;  // per mixer channel, the voice last started on it
    std::unordered_map<VoiceId, int> voiceChannel_;
    VoiceId next_ = 0;
};

}  // namespace engine
