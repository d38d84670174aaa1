// The sounds tools/soundgen writes into the build's assets, with their lengths, and their samples.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/assets/asset_paths.hpp"
#include "engine/audio/sound_format.hpp"

namespace engine::testing {

struct GeneratedSound {
    const char* name;
    double seconds;
};

inline constexpr GeneratedSound kGeneratedSounds[] = {
    {"EngineStart", 1.5}, {"WarningBeep", 0.56}, {"Horn1", 0.6},    {"Horn2", 0.6},
    {"Horn3", 0.6},       {"ButtonClick", 0.03}, {"MenuTune", 8.0}, {"Crash", 1.0},
};

inline std::string generatedPath(const std::string& name) {
    return (Assets::root() / "sounds" / (name + ".wav")).string();
}

// The mono 16-bit samples of a generated sound; empty (after a test failure) when it is not one.
inline std::vector<std::int16_t> generatedSamples(const std::string& name) {
    std::string error;
    auto text = readTextFile(generatedPath(name), error);
    if (!text) {
        ADD_FAILURE() << generatedPath(name) << ": " << error << " (the build runs soundgen)";
        return {};
    }
    std::vector<std::uint8_t> bytes(text->begin(), text->end());
    auto info = readSoundInfo(bytes, error);
    if (!info || info->frequency != 44100 || info->channels != 1) {
        ADD_FAILURE() << name << " is not 44.1 kHz mono: " << error;
        return {};
    }
    std::size_t data = text->find("data");
    if (data == std::string::npos || data + 8 > bytes.size()) {
        ADD_FAILURE() << name << " has no data chunk";
        return {};
    }
    std::vector<std::int16_t> samples((bytes.size() - data - 8) / 2);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
    return samples;
}

}  // namespace engine::testing
