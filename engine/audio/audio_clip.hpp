// A sound: the encoded file it came from, what its header says (length, rate, channels), and what the
// running backend decoded from it. Clips are shared (std::shared_ptr) by every source that plays them.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/sound_format.hpp"

namespace engine {

// What one backend made of a clip (a decoded chunk); kept with the clip so every source shares one.
class ClipData {
public:
    virtual ~ClipData() = default;
};

class AudioClip {
public:
    // From the bytes of a WAV or Ogg Vorbis file; nullptr with `error` saying why when they are neither.
    static std::shared_ptr<AudioClip> fromFile(std::string name, std::vector<std::uint8_t> bytes,
                                               std::string& error);
    // Mono 16-bit samples, for sounds made in code.
    static std::shared_ptr<AudioClip> fromSamples(std::string name, std::span<const std::int16_t> samples,
                                                  int frequency);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return static_cast<float>(info_.length); }
    int frequency() const { return info_.frequency; }
    int channels() const { return info_.channels; }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

    // What the backend with this instance number decoded, or nullptr. A backend made later (a new
    // device) decodes again rather than use a previous device's data.
    ClipData* data(std::uint64_t backendInstance) const;
    void setData(std::uint64_t backendInstance, std::unique_ptr<ClipData> data) const;

private:
    AudioClip(std::string name, std::vector<std::uint8_t> bytes, SoundInfo info)
        : name_(std::move(name)), bytes_(std::move(bytes)), info_(info) {}

    std::string name_;
    std::vector<std::uint8_t> bytes_;
    SoundInfo info_;
    mutable std::uint64_t dataOwner_ = 0;
    mutable std::unique_ptr<ClipData> data_;
};

}  // namespace engine
