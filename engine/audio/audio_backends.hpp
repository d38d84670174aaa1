// Choosing the audio backend at start: the device, or the recording null backend, which is also what a
// machine without a working sound device gets.
#pragma once

#include <memory>

#include "engine/audio/audio_backend.hpp"

namespace engine {

// SdlInBackground opens the same device on a thread of its own, so the probe runs beside the start-up
// work; sounds played meanwhile start when it is open.
enum class AudioBackendKind { Sdl, SdlInBackground, Null };

// Sdl falls back to the null backend, with one warning line, when no device opens; it never fails.
std::unique_ptr<AudioBackend> makeAudioBackend(AudioBackendKind kind);

}  // namespace engine
