// The audio frame system: it starts and stops the voices of sources on its backend, and once a frame, after
// all game code has run, forgets one-shots that have ended, stops voices whose source is gone and passes
// changed volumes (a source's, its mute, the listener's) on to the backend.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/engine_context.hpp"
#include "engine/core/frame_system.hpp"
#include "engine/core/object.hpp"

namespace engine {

class AudioClip;
class AudioSource;

// The backend must outlive the system. While a system exists it is its context's audio system (sources play
// through it) and its backend is the one clips are decoded for.
class AudioSystem : public FrameSystem {
public:
    AudioSystem(EngineContext& context, AudioBackend& backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The current runtime's audio system, or nullptr.
    static AudioSystem* current();
    AudioBackend& backend() { return backend_; }

    void play(AudioSource& source);
    void stop(AudioSource& source);
    void setPaused(AudioSource& source, bool paused);
    bool isPlaying(const AudioSource& source) const;

    // The last hook of the frame, so a volume changed by any callback (a slider's handler) is heard now.
    void present() override;

private:
    struct Voice {
        Ref<AudioSource> source;
        VoiceId id = 0;
        std::shared_ptr<AudioClip> clip;  // kept while it sounds, whatever the source's field becomes
        float sentVolume = 0;
        bool paused = false;
    };
    Voice* find(const AudioSource& source);
    const Voice* find(const AudioSource& source) const;

    AudioBackend& backend_;
    std::vector<Voice> voices_;
    EngineContext& context_;
};

}  // namespace engine
