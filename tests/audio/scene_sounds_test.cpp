// Sounds named in scene files: a source's fields and its shared clip, playing on awake, .ogg when there is
// no .wav, and the messages for sounds that are not there.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "audio_world.hpp"
#include "engine/assets/asset_paths.hpp"
#include "engine/assets/scene_file.hpp"
#include "engine/core/type_registry.hpp"
#include "sound_bytes.hpp"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// A fresh asset folder per test: loaded sounds are cached by path for the whole run.
class SceneSounds : public AudioWorld {
protected:
    void SetUp() override {
        // The counter separates tests within one process and the process id separates test runs
        // going on at the same time, so no two share a folder or a cached path.
        static std::atomic<int> counter{0};
        // Must be read before setRoot() replaces it; TearDown() puts it back for whatever runs
        // next in this process.
        previousRoot_ = Assets::root();
        root_ = fs::temp_directory_path() /
                ("audio_scene_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        fs::create_directories(root_ / "sounds");
        Assets::setRoot(root_);
        // 2000 samples at 8000 Hz last 0.25 s, the length the first test expects.
        write("Beep.wav", encodeWav(std::vector<std::int16_t>(2000, 1000), 8000));
        // 44100 samples at 22050 Hz last 2 s. The pages hold a header and filler bytes, enough to
        // read a length from but not to decode.
        write("Tune.ogg", oggVorbis(22050, 2, 44100));
        // A RIFF header whose size, 4, covers just the word WAVE: it is recognised as a WAV file
        // but has no chunks.
        write("Broken.wav", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'});
    }
    void TearDown() override {
        Assets::setRoot(previousRoot_);
        fs::remove_all(root_);
    }
    void write(const std::string& file, const Bytes& bytes) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be read straight away.
        std::ofstream(root_ / "sounds" / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The loader's message, or "" when the scene loaded and is running.
    std::string load(const std::string& objects) {
        std::string error;
        auto scene = buildSceneFromText(R"({"objects": [)" + objects + "]}", "Test.json", "Test", -1, error);
        // The running scene is replaced after the new one has been built in full; a failed build
        // leaves the old one running.
        if (scene) world.runtime().setScene(std::move(scene));
        return error;
    }
    AudioSource& sourceOn(const char* object) {
        GameObject* go = world.scene().find(object);
        EXPECT_NE(go, nullptr) << object;
        return *go->getComponent<AudioSource>();
    }

    fs::path root_, previousRoot_;
};

TEST_F(SceneSounds, ASourceTakesItsFieldsAndSharesItsClip) {
    ASSERT_EQ(
        load(R"({"name": "Speaker", "components": [{"type": "AudioSource", "clip": "Beep", "volume": 1.5,
                                                           "loop": true, "playOnAwake": true, "mute": true}]},
                      {"name": "Other", "components": [{"type": "AudioSource", "clip": "Beep", "volume": 0.4}]},
                      {"name": "Radio", "components": [{"type": "AudioSource", "clip": "Tune"}]},
                      {"name": "Quiet", "components": [{"type": "AudioSource", "clip": null}]})"),
        "");
    AudioSource& speaker = sourceOn("Speaker");
    AudioSource& other = sourceOn("Other");
    ASSERT_NE(speaker.clip, nullptr);
    EXPECT_EQ(speaker.clip->name(), "Beep");
    EXPECT_FLOAT_EQ(speaker.clip->length(), 0.25f);
    // Comparing shared pointers compares addresses, so two separate clips with the same samples
    // would fail here.
    EXPECT_EQ(speaker.clip, other.clip) << "one clip for every source that names the sound";
    EXPECT_EQ(speaker.volume(), 1.0f) << "a scene's volume is clamped too";
    EXPECT_FLOAT_EQ(other.volume(), 0.4f);
    EXPECT_TRUE(speaker.loop);
    EXPECT_TRUE(speaker.mute);
    EXPECT_FALSE(other.playOnAwake) << "sources wait to be played unless the scene says otherwise";
    // A clip field is shown as the clip's name, the same text the scene file uses for it.
    EXPECT_EQ(speaker.descriptor()->findField("clip")->show(speaker), "Beep");
    EXPECT_EQ(sourceOn("Quiet").clip, nullptr);
    ASSERT_NE(sourceOn("Radio").clip, nullptr);
    EXPECT_FLOAT_EQ(sourceOn("Radio").clip->length(), 2.0f) << "Tune.ogg, as there is no Tune.wav";

    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_FALSE(other.isPlaying());
    // No frame has run since the load, so playing on awake happens while the scene is being set,
    // at frame 0. The volume was clamped to 1, and the 0 comes from the mute.
    const std::vector<AudioEvent> expected = {{"Speaker", "Beep", AudioEventKind::Play, 0, 0}};
    EXPECT_EQ(events(), expected) << "muted, it plays at volume 0";
}

TEST_F(SceneSounds, MissingOrBrokenSoundsAreReportedWithTheField) {
    // A good scene goes in first, so that the loop can check after each failed load that it is
    // still the one running.
    ASSERT_EQ(load(R"({"name": "Keep"})"), "");
    const struct {
        // The clip is pasted into the JSON as it stands, so text cases carry their own quotes and
        // 42 arrives as a number. The message needs to be just a part of the error.
        std::string clip, message;
    } cases[] = {
        {R"("Missing")", R"(Test.json: Bad: AudioSource.clip: no sound named "Missing")"},
        {R"("../Beep")", R"("../Beep" is not a sound name)"},
        {R"("")", R"("" is not a sound name)"},
        {"42", "AudioSource.clip: expected a sound name, found 42"},
        {R"("Broken")", "is a WAV file without a usable fmt and data chunk"},
    };
    for (const auto& c : cases) {
        std::string error =
            load(R"({"name": "Bad", "components": [{"type": "AudioSource", "clip": )" + c.clip + "}]}");
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
        EXPECT_NE(world.scene().find("Keep"), nullptr);
    }
    EXPECT_TRUE(events().empty());
}

}  // namespace
}  // namespace engine::testing
