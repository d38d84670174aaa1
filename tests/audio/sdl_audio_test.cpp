// The device backend on SDL's dummy driver (no sound card needed): every generated sound decodes at its
// length, sources play on channels of their own, and a machine without a device falls back to silence.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "audio_world.hpp"
#include "engine/audio/audio_assets.hpp"
#include "engine/audio/audio_backends.hpp"
#include "engine/audio/sdl/sdl_audio.hpp"
#include "engine/core/log.hpp"
#include "generated_sounds.hpp"

namespace engine::testing {
namespace {

// Sets SDL_AUDIODRIVER for the test's lifetime; tests never make noise on a real device.
class AudioDriver {
public:
    explicit AudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() {
        if (previous_)
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> previous_;
};

class SdlSources : public ::testing::Test {
protected:
    SdlSources() {
        registerAudioTypes();
        std::string error;
        device = SdlAudio::open(error);
        if (device) system = std::make_unique<AudioSystem>(world.context(), *device);
        EXPECT_NE(device, nullptr) << error;
    }
    ~SdlSources() override {
        system.reset();
        device.reset();
    }

    AudioSource& source(const std::string& object, const std::string& sound, bool loop = false) {
        std::string error;
        auto& s = world.create(object).addComponent<AudioSource>();
        s.clip = loadAudioClip(sound, error);
        EXPECT_NE(s.clip, nullptr) << error;
        s.loop = loop;
        return s;
    }

    AudioDriver driver{"dummy"};
    World world;
    std::unique_ptr<SdlAudio> device;
    std::unique_ptr<AudioSystem> system;
};

TEST_F(SdlSources, EveryGeneratedSoundDecodesAtItsLength) {
    ASSERT_NE(device, nullptr);
    for (const GeneratedSound& sound : kGeneratedSounds) {
        std::string error;
        auto clip = loadAudioClip(sound.name, error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_NEAR(clip->length(), sound.seconds, 0.01) << sound.name;
        EXPECT_NEAR(device->decodedLength(*clip), sound.seconds, 0.01)
            << sound.name << " as the device has it";
    }
}

TEST_F(SdlSources, ASourcePlaysOnItsOwnChannelUntilItEndsOrStops) {
    ASSERT_NE(device, nullptr);
    auto& click = source("Button", "ButtonClick");
    click.play();
    auto& tune = source("Menu", "MenuTune", true);
    tune.play();
    EXPECT_TRUE(tune.isPlaying());

    // More sources than the channels the mixer starts with: each still gets one.
    std::vector<AudioSource*> horns;
    for (int i = 0; i < 20; ++i)
        horns.push_back(&source("Car" + std::to_string(i), "Horn" + std::to_string(i % 3 + 1)));
    for (AudioSource* h : horns) h->play();
    EXPECT_GE(device->channelCount(), 22);
    for (AudioSource* h : horns) EXPECT_TRUE(h->isPlaying()) << h->gameObject().name();

    // The dummy device consumes sound in real time; a 30 ms click is long over within two seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (click.isPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(click.isPlaying());
    EXPECT_TRUE(tune.isPlaying()) << "the looping tune goes on";

    tune.pause();
    EXPECT_FALSE(tune.isPlaying());
    tune.unPause();
    EXPECT_TRUE(tune.isPlaying());
    tune.stop();
    EXPECT_FALSE(tune.isPlaying());
    world.frames(1);
}

TEST(SdlFallback, NoDeviceMeansOneWarningAndSilence) {
    AudioDriver driver("no-such-driver");
    World world;
    std::size_t before = log::lineCount();
    auto backend = makeAudioBackend(AudioBackendKind::Sdl);
    ASSERT_NE(backend, nullptr);
    EXPECT_EQ(backend->name(), "null");
    EXPECT_EQ(log::lineCount(), before + 1);
    EXPECT_TRUE(world.logged("audio: no sound device ("));
}

}  // namespace
}  // namespace engine::testing
