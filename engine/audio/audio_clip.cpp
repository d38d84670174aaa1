// Making clips from files and samples, and the decoded data a backend keeps with them.
#include "engine/audio/audio_clip.hpp"

namespace engine {

// Builds a clip from file bytes or raw samples, so both kinds hold encoded bytes plus header info,
// and keeps one slot of decoded data tagged with the backend instance that made it.
std::shared_ptr<AudioClip> AudioClip::fromFile(std::string name, std::vector<std::uint8_t> bytes,
                                               std::string& error) {
    auto info = readSoundInfo(bytes, error);
    if (!info) return nullptr;
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(bytes), *info));
}

std::shared_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::span<const std::int16_t> samples,
                                                  int frequency) {
    // 22050 samples at 44100 Hz give 0.5 seconds; a frequency of 0 or less gives length 0 instead
    // of a division by zero.
    SoundInfo info{frequency, 1, frequency > 0 ? double(samples.size()) / frequency : 0};
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), encodeWav(samples, frequency), info));
}

ClipData* AudioClip::data(std::uint64_t backendInstance) const {
    return dataOwner_ == backendInstance ? data_.get() : nullptr;
}

void AudioClip::setData(std::uint64_t backendInstance, std::unique_ptr<ClipData> data) const {
    dataOwner_ = backendInstance;
    data_ = std::move(data);
}

}  // namespace engine
