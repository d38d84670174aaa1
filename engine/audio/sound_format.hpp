// What the audio files we read say about themselves (rate, channels, length), read from the headers alone
// so a headless run knows a sound's length without decoding it; and 16-bit PCM written as WAV bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct SoundInfo {
    int frequency = 0;  // samples per second
    int channels = 0;
    double length = 0;  // seconds
};

// A RIFF WAVE file (PCM or float) or an Ogg Vorbis stream; nullopt with `error` saying why otherwise.
std::optional<SoundInfo> readSoundInfo(std::span<const std::uint8_t> bytes, std::string& error);

// A complete mono 16-bit PCM WAV file.
std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int frequency);

}  // namespace engine
