// The current audio backend and backend instance numbers.
#include "engine/audio/audio_backend.hpp"

namespace engine {
namespace {
AudioBackend* gCurrent = nullptr;
std::uint64_t gInstances = 0;
}  // namespace

AudioBackend::AudioBackend() : instance_(++gInstances) {}

AudioBackend::~AudioBackend() {
    if (gCurrent == this) gCurrent = nullptr;
}

AudioBackend* AudioBackend::current() {
    return gCurrent;
}
void AudioBackend::setCurrent(AudioBackend* backend) {
    gCurrent = backend;
}

}  // namespace engine
