// The master volume.
#include "engine/audio/audio_listener.hpp"

#include <algorithm>

namespace engine {
namespace {
float gVolume = 1;
}

float clampVolume(float volume) {
    if (!(volume >= 0)) return 0;  // also catches NaN
    return std::min(volume, 1.0f);
}

float AudioListener::volume() {
    return gVolume;
}
void AudioListener::setVolume(float volume) {
    gVolume = clampVolume(volume);
}

}  // namespace engine
