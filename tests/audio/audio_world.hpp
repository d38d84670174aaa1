// A headless world with the null audio backend running as its audio system, and clips made in code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/audio/null/null_audio.hpp"
#include "engine/testing/world.hpp"

namespace engine::testing {

// Silence of the given length.
inline std::shared_ptr<AudioClip> clipOfLength(const std::string& name, double seconds,
                                               int frequency = 8000) {
    // The cast drops any fraction of a sample, so 0.5 s at the default 8000 Hz makes 4000 samples,
    // and value-initialisation leaves them at zero.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * frequency));
    return AudioClip::fromSamples(name, samples, frequency);
}

class AudioWorld : public ::testing::Test {
protected:
    AudioWorld() {
        registerAudioTypes();
        // The listener's volume is static and outlives the fixture, so it is set to full on the
        // way in and again on the way out; a test may leave it at any level.
        AudioListener::setVolume(1);
        world.runtime().addSystem(system);
    }
    ~AudioWorld() override {
        // The runtime must let go of the system while both still exist; the members are destroyed
        // after this body.
        world.runtime().removeSystem(system);
        AudioListener::setVolume(1);
    }

    AudioSource& source(const std::string& object, std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto& s = world.create(object).addComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    const std::vector<AudioEvent>& events() const { return audio.events(); }

    World world;
    NullAudio audio;
    // Declared last because it is built from the world's context and the backend: it is
    // constructed after them and destroyed before them.
    AudioSystem system{world.context(), audio};
};

}  // namespace engine::testing
