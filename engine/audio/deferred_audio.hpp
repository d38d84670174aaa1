// A backend whose device opens on a thread of its own, so probing for a sound card (tens of milliseconds,
// more where no card answers) never holds up the first frame. Until the device is there, voices wait
// here as they would play (paused, re-levelled, stopped) and start on it when it arrives.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

class DeferredAudio : public AudioBackend {
public:
    struct Opened {
        std::unique_ptr<AudioBackend> backend;
        std::string warning;  // logged when the backend arrives; empty for none
    };
    // `open` runs on another thread and must not log; it never returns a null backend.
    explicit DeferredAudio(std::function<Opened()> open);
    // Waits for the device to finish opening (and logs its warning if nothing asked for it yet), then
    // closes it.
    ~DeferredAudio() override;

    // The device's name once it is open; "opening" before.
    std::string_view name() const override;
    // Before the device is open a clip's decoding waits for its first play.
    bool prepare(const AudioClip& clip, std::string& error) override;
    // A clip played before the device is open must live until its voice is stopped or released, as the
    // audio system keeps it.
    VoiceId play(const AudioClip& clip, const VoiceStart& start) override;
    void stop(VoiceId voice) override;
    void setPaused(VoiceId voice, bool paused) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void release(VoiceId voice) override;

private:
    struct Waiting {
        VoiceId id;
        const AudioClip* clip;
        VoiceStart start;
        bool paused = false;
    };
    // The device when it has arrived, else nullptr; on arrival the waiting voices start on it.
    AudioBackend* device() const;
    Waiting* waiting(VoiceId voice) const;
    // The device's own id for one of this backend's voices; 0 when it never started there.
    VoiceId onDevice(VoiceId voice) const;
    void forget(VoiceId voice);

    mutable std::future<Opened> opening_;
    mutable std::unique_ptr<AudioBackend> device_;
    mutable std::vector<Waiting> waiting_;
    mutable std::unordered_map<VoiceId, VoiceId> started_;
    VoiceId next_ = 0;
};

}  // namespace engine
