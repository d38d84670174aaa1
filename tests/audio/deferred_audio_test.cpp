// The backend whose device opens in the background: sources played, paused, re-levelled and stopped while
// it opens reach the device as they stand when it arrives; a device that does not open leaves one warning.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "audio_world.hpp"
#include "engine/audio/deferred_audio.hpp"
#include "engine/core/log.hpp"

namespace engine::testing {
namespace {

using Kind = AudioEventKind;

// The audio system on a deferred backend whose device is a recording one, handed over when the test says.
class DeferredAudioSources : public ::testing::Test {
protected:
    DeferredAudioSources() {
        registerAudioTypes();
        AudioListener::setVolume(1);
        world.runtime().addSystem(system);
    }
    ~DeferredAudioSources() override {
        // The opener blocks until the promise is set. A test that ends without calling arrive()
        // would otherwise leave it waiting while the members are torn down.
        arrive();
        world.runtime().removeSystem(system);
    }

    AudioSource& source(const std::string& object, std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto& s = world.create(object).addComponent<AudioSource>();
        s.clip = std::move(clip);
        s.loop = loop;
        return s;
    }
    // Lets the opener finish with the given warning, then yields until the backend stops calling
    // itself "opening", so the caller goes on with the device in place. The flag makes repeated
    // calls harmless: setting a promise twice throws, and the destructor calls this after tests
    // that have already done so.
    void arrive(std::string warning = "") {
        if (arrived_) return;
        arrived_ = true;
        release_.set_value(std::move(warning));
        while (audio.name() == "opening") std::this_thread::yield();
    }
    // Valid once arrive() has returned; until the opener runs, device_ is null.
    const std::vector<AudioEvent>& events() { return device_->events(); }

    World world;
    // The promise, device_ and arrived_ must stay above the backend. Its initialiser takes the
    // future from the promise, and the opener writes device_, which a later initialiser would
    // reset to null.
    std::promise<std::string> release_;
    NullAudio* device_ = nullptr;
    bool arrived_ = false;
    // The future is shared so that the lambda can be copied. The opener notes the raw pointer
    // before giving the device away, then blocks in warning.get() until arrive() supplies the
    // text.
    DeferredAudio audio{[this, warning = release_.get_future().share()] {
        auto device = std::make_unique<NullAudio>();
        device_ = device.get();
        return DeferredAudio::Opened{std::move(device), warning.get()};
    }};
    AudioSystem system{world.context(), audio};
};

TEST_F(DeferredAudioSources, VoicesStartedWhileOpeningReachTheDeviceAsTheyStand) {
    auto& tune = source("Radio", clipOfLength("MenuTune", 8.0), true);
    auto& horn = source("Car", clipOfLength("Horn1", 1.0));
    auto& click = source("Button", clipOfLength("Click", 0.1));
    tune.play();
    horn.play();
    click.play();
    world.frames(1);
    EXPECT_TRUE(tune.isPlaying()) << "a waiting voice counts as sounding";
    tune.setVolume(0.5f);
    horn.pause();
    // Stopped before the device exists, so neither a Play nor a Stop of the click may show up
    // later.
    click.stop();
    world.frames(1);
    EXPECT_FALSE(horn.isPlaying());

    arrive();
    world.frames(1);
    // Two frames ran before arrive() and one after, so the count is now 3 and the expected stamp
    // is 2, the count at which the device arrived.
    const std::int64_t at = world.runtime().clock().frameCount - 1;
    // The tune's new level is folded into its Play, with no Volume event of its own. The paused
    // horn is still played and then paused, which gives the device a voice to resume later.
    const std::vector<AudioEvent> expected = {
        {"Radio", "MenuTune", Kind::Play, 0.5f, at},
        {"Car", "Horn1", Kind::Play, 1.0f, at},
        {"Car", "Horn1", Kind::Pause, 0, at},
    };
    EXPECT_EQ(events(), expected) << "the stopped click never sounds";

    horn.unPause();
    tune.stop();
    world.frames(1);
    EXPECT_TRUE(horn.isPlaying());
    // Called between frames, the stop is recorded at once under the current count, one past the
    // stamp of the handover.
    EXPECT_EQ(events().back(), (AudioEvent{"Radio", "MenuTune", Kind::Stop, 0, at + 1}));
    EXPECT_EQ(audio.name(), "null");
}

TEST_F(DeferredAudioSources, TheDevicesWarningIsLoggedOnceWhenItArrives) {
    // The log may already hold lines, so the test compares against the count before the device
    // arrives.
    std::size_t before = log::lineCount();
    arrive("audio: no sound device (none here)");
    EXPECT_EQ(log::lineCount(), before + 1);
    EXPECT_TRUE(world.logged("audio: no sound device (none here)"));
    auto& horn = source("Car", clipOfLength("Horn1", 1.0));
    horn.play();
    // No frame has run since play(), so the event can't have waited for one.
    EXPECT_EQ(events().size(), 1u) << "once open, plays go straight to the device";
}

}  // namespace
}  // namespace engine::testing
