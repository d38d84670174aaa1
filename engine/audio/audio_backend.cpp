// The current audio backend and backend instance numbers.
#include "engine/audio/audio_backend.hpp"

#include <atomic>

#include "engine/core/engine_context.hpp"

namespace engine {
namespace {
// Atomic: a device backend can be made on a worker thread.
std::atomic<std::uint64_t> gInstances = 0;
}  // namespace

AudioBackend::AudioBackend() : instance_(++gInstances) {}

AudioBackend::~AudioBackend() = default;

AudioBackend* AudioBackend::current() {
    return findInCurrentContext<AudioBackend>();
}

}  // namespace engine
