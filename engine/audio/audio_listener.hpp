// The listener: the master volume every source is scaled by. The component itself only marks the object
// that hears (scenes put one on the main camera); the volume is one for the whole game.
#pragma once

#include "engine/core/component.hpp"

namespace engine {

template <class T>
class TypeInfo;

class AudioListener : public Behaviour {
public:
    // 0..1; values outside are clamped (a non-number counts as 0). Playing sources follow within a frame.
    static float volume();
    static void setVolume(float volume);

    static void describe(TypeInfo<AudioListener>&) {}
};

// Clamps to 0..1 with a non-number as 0, for every volume the audio folder takes.
float clampVolume(float volume);

}  // namespace engine
