// Sources on the recording backend: what is played, stopped and re-levelled, in order and per frame; how
// long a voice plays; clamped volumes; the registered methods; and misuse that must stay a log line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio_world.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"

namespace engine::testing {
namespace {

using Kind = AudioEventKind;

class NullAudioSources : public AudioWorld {};

// Plays and stops are recorded at the moment of the call, under the current frame count, while
// volume changes wait for the frame to run. The car's 0.25 is set at count 3 and recorded at 4,
// the same stamp as the stop called after that frame.
TEST_F(NullAudioSources, RecordsPlaysStopsAndVolumesInOrder) {
    auto& car = source("Car", clipOfLength("Horn1", 1.0));
    auto& radio = source("Radio", clipOfLength("MenuTune", 8.0), true);
    world.frames(1);
    car.play();
    world.frames(1);
    // Set before the source plays, this level travels in the Play event and needs no Volume event.
    radio.setVolume(0.5f);
    radio.play();
    world.frames(1);
    car.setVolume(0.25f);
    world.frames(1);  // volumes reach the backend at the end of the frame
    car.stop();
    car.stop();  // a stopped source has nothing more to stop
    // The listener's volume multiplies the source's: the radio goes to 0.5 * 0.5 = 0.25. The car
    // has just stopped, so it gets no event.
    AudioListener::setVolume(0.5f);
    world.frames(1);
    // Muting sends volume 0 and leaves the voice running, so no Stop is expected here.
    radio.mute = true;
    world.frames(1);
    radio.mute = false;
    // Playing a source that already sounds records a Stop and then a Play. The Play carries 0.25
    // again, because the mute was lifted first and no frame ran in between to send a Volume.
    radio.play();  // from the start again

    const std::vector<AudioEvent> expected = {
        {"Car", "Horn1", Kind::Play, 1.0f, 1},         {"Radio", "MenuTune", Kind::Play, 0.5f, 2},
        {"Car", "Horn1", Kind::Volume, 0.25f, 4},      {"Car", "Horn1", Kind::Stop, 0, 4},
        {"Radio", "MenuTune", Kind::Volume, 0.25f, 5}, {"Radio", "MenuTune", Kind::Volume, 0, 6},
        {"Radio", "MenuTune", Kind::Stop, 0, 6},       {"Radio", "MenuTune", Kind::Play, 0.25f, 6},
    };
    EXPECT_EQ(events(), expected);
}

TEST_F(NullAudioSources, AOneShotEndsAfterItsLengthAndALoopPlaysOn) {
    auto& once = source("Once", clipOfLength("Beep", 0.5));
    auto& looped = source("Looped", clipOfLength("Hum", 0.5), true);
    once.play();
    looped.play();
    world.advance(0.45);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    // This brings the total to 0.55 s, past the clip's 0.5 s; the check before it stood at 0.45 s.
    world.advance(0.1);
    EXPECT_FALSE(once.isPlaying());
    world.advance(5);
    EXPECT_TRUE(looped.isPlaying());
    for (const AudioEvent& e : events())
        EXPECT_NE(e.kind, Kind::Stop) << "a sound that ends is not stopped: " << e;

    // A device keeps time while the game is paused, so a paused game still hears a sound end.
    Time::setTimeScale(0);
    once.play();
    world.advance(0.6);
    EXPECT_FALSE(once.isPlaying());
    Time::setTimeScale(1);
}

TEST_F(NullAudioSources, PauseHoldsThePlaceAndUnPauseGoesOn) {
    auto& s = source("Speaker", clipOfLength("Voice", 1.0));
    s.play();
    world.advance(0.5);
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    world.advance(3);
    s.unPause();
    EXPECT_TRUE(s.isPlaying()) << "paused time does not count towards the clip's length";
    // With the 0.5 s before the pause this makes 0.9 s of the 1.0 s clip; the next step takes it
    // to 1.1 s and past the end. Had the 3 s pause counted, the voice would be over already.
    world.advance(0.4);
    EXPECT_TRUE(s.isPlaying());
    world.advance(0.2);
    EXPECT_FALSE(s.isPlaying());
    s.unPause();
    EXPECT_FALSE(s.isPlaying()) << "an ended sound does not resume";
    // Play, Pause and Resume: the last unPause(), on a sound that has ended, must not record a
    // second Resume.
    ASSERT_EQ(events().size(), 3u);
    EXPECT_EQ(events()[1].kind, Kind::Pause);
    EXPECT_EQ(events()[2].kind, Kind::Resume);
}

TEST_F(NullAudioSources, VolumesAreClampedToZeroToOne) {
    const float inf = std::numeric_limits<float>::infinity();
    // NaN has to come out as 0. It compares false with both limits, so a plain clamp would let it
    // through, and the equality check would then fail.
    const struct {
        float given, kept;
    } cases[] = {{-1, 0}, {0, 0}, {0.3f, 0.3f}, {1, 1}, {1.5f, 1}, {inf, 1}, {-inf, 0}, {std::nanf(""), 0}};
    auto& s = source("Speaker", clipOfLength("Beep", 1.0));
    for (const auto& c : cases) {
        s.setVolume(c.given);
        EXPECT_EQ(s.volume(), c.kept) << c.given;
        AudioListener::setVolume(c.given);
        EXPECT_EQ(AudioListener::volume(), c.kept) << c.given;
    }
    // The last case left the listener at 0, which would multiply the Play's volume down to 0 in
    // the check below.
    AudioListener::setVolume(1);
    s.setVolume(7);
    s.play();
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].value, 1.0f) << "the device is never given more than full volume";
}

TEST_F(NullAudioSources, PlayAndStopAreCallableByName) {
    auto& s = source("Siren", clipOfLength("WarningBeep", 2.0));
    const TypeDescriptor* type = s.descriptor();
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->findMethod("Play"), nullptr);
    ASSERT_NE(type->findMethod("Stop"), nullptr);
    // Schedules the call by name half a second ahead: nothing has happened at 0.4 s, and it has
    // run by 0.6 s. The expected frame, 30, is half a second at 60 frames a second, with one frame
    // of tolerance.
    s.invoke("Play", 0.5f);
    world.advance(0.4);
    EXPECT_TRUE(events().empty());
    world.advance(0.2);
    ASSERT_EQ(events().size(), 1u);
    EXPECT_EQ(events()[0].kind, Kind::Play);
    EXPECT_NEAR(static_cast<double>(events()[0].frame), 30, 1) << "the delayed call ran half a second in";
    type->findMethod("Stop")->call(s, {});  // as a UI button's binding does
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(events().back().kind, Kind::Stop);
}

TEST_F(NullAudioSources, DisablingOrDestroyingASourceSilencesIt) {
    auto& hidden = source("Hidden", clipOfLength("Hum", 1.0), true);
    auto& gone = source("Gone", clipOfLength("Hum", 1.0), true);
    hidden.play();
    gone.play();
    // Deactivating stops the voice within the call, so its Stop bears frame 0. The destroyed
    // object is silenced during the next frame, and its Stop bears frame 1. Events 0 and 1 are the
    // two Plays.
    hidden.gameObject().setActive(false);
    EXPECT_FALSE(hidden.isPlaying());
    destroy(gone.gameObject());
    world.frames(1);
    ASSERT_EQ(events().size(), 4u);
    EXPECT_EQ(events()[2], (AudioEvent{"Hidden", "Hum", Kind::Stop, 0, 0}));
    EXPECT_EQ(events()[3], (AudioEvent{"Gone", "Hum", Kind::Stop, 0, 1}));

    hidden.play();
    EXPECT_TRUE(world.logged("AudioSource on \"Hidden\" cannot play while it is disabled"));
    auto& empty = world.create("Empty").addComponent<AudioSource>();
    empty.play();
    EXPECT_TRUE(world.logged("AudioSource on \"Empty\" has no clip to play"));
    // Still four: a refused play leaves a log line and no event.
    EXPECT_EQ(events().size(), 4u);

    // Shown again, a source that plays on awake starts over.
    hidden.playOnAwake = true;
    // The flag was off when the object was created, so this shows that reactivation starts the
    // sound too, not just the object's first appearance.
    hidden.gameObject().setActive(true);
    EXPECT_TRUE(hidden.isPlaying());
}

// The source is enabled and has a clip, which leaves the absent audio system as the reason for
// refusing. The message names both the object and the clip.
TEST(AudioWithoutSystem, PlayingIsALogLineNotACrash) {
    World world;
    registerAudioTypes();
    auto& s = world.create("Lonely").addComponent<AudioSource>();
    s.clip = clipOfLength("Beep", 1.0);
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(world.logged("AudioSource on \"Lonely\" cannot play \"Beep\": no audio system is running"));
}

}  // namespace
}  // namespace engine::testing
