// A sound that plays on a scene object: its clip, level, looping and muting, and play / stop / pause,
// which scenes, UI buttons and delayed calls reach by the names "Play", "Stop", "Pause" and "UnPause".
#pragma once

#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_codecs.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/core/component.hpp"

namespace engine {

template <class T>
class TypeInfo;

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    // Starts playing each time the source becomes enabled on an active object (a scene starting, an
    // object shown again).
    bool playOnAwake = false;
    bool mute = false;

    // 0..1; values outside are clamped, also when a scene file sets them.
    float volume() const { return clampVolume(volume_); }
    void setVolume(float volume) { volume_ = clampVolume(volume); }
    // What the device is given: the source's volume times the listener's, or 0 while muted.
    float effectiveVolume() const;

    // From the start of the clip, also when it is already playing. Without a clip, or on a disabled
    // source, it logs why and does nothing.
    void play();
    void stop();
    // Holds the sound where it is; unPause goes on from there. A paused source is not playing.
    void pause();
    void unPause();
    bool isPlaying() const;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<AudioSource>& t);

private:
    float volume_ = 1;
};

}  // namespace engine
