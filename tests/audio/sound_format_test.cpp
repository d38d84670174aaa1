// Reading a sound's rate, channels and length from WAV and Ogg Vorbis headers, and refusing other files.
#include <gtest/gtest.h>

#include "engine/audio/sound_format.hpp"
#include "sound_bytes.hpp"

namespace engine::testing {
namespace {

TEST(SoundFormat, ReadsLengthFromWavChunksWhereverTheyAre) {
    std::vector<std::int16_t> samples(11025, 100);
    std::string error;
    auto written = readSoundInfo(encodeWav(samples, 22050), error);
    ASSERT_TRUE(written) << error;
    EXPECT_EQ(written->frequency, 22050);
    EXPECT_EQ(written->channels, 1);
    EXPECT_DOUBLE_EQ(written->length, 0.5);

    // Stereo 16-bit at 8 kHz, a metadata chunk of odd size (padded) first: 4000 frames are half a second.
    Bytes list = wavChunk("LIST", Bytes(7, 'x'));
    Bytes stereo = riff({list, wavFmt(1, 2, 8000, 16), wavChunk("data", Bytes(16000, 0))});
    auto read = readSoundInfo(stereo, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->channels, 2);
    EXPECT_DOUBLE_EQ(read->length, 0.5);

    // A data chunk that claims more than the file holds plays what is there.
    Bytes cut = riff({wavFmt(3, 1, 1000, 32), wavChunk("data", Bytes(400, 0))});
    cut.resize(cut.size() - 200);
    read = readSoundInfo(cut, error);
    ASSERT_TRUE(read) << error;
    EXPECT_DOUBLE_EQ(read->length, 0.05);
}

TEST(SoundFormat, ReadsOggVorbisLengthFromTheLastPage) {
    std::string error;
    auto info = readSoundInfo(oggVorbis(44100, 2, 66150), error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->frequency, 44100);
    EXPECT_EQ(info->channels, 2);
    EXPECT_DOUBLE_EQ(info->length, 1.5);
}

TEST(SoundFormat, RefusesWhatItCannotRead) {
    Bytes wav = encodeWav(std::vector<std::int16_t>(100), 8000);
    const struct {
        Bytes bytes;
        std::string message;
    } cases[] = {
        {{}, "neither a WAV nor an Ogg Vorbis file"},
        {Bytes(wav.begin(), wav.begin() + 30), "a WAV file without a usable fmt and data chunk"},
        {riff({wavChunk("data", Bytes(8, 0))}), "a WAV file without a usable fmt and data chunk"},
        {riff({wavFmt(2, 1, 8000, 4), wavChunk("data", Bytes(8, 0))}), "encoding other than PCM (format 2)"},
        {riff({wavFmt(1, 0, 8000, 16), wavChunk("data", Bytes(8, 0))}), "without a usable fmt"},
        {oggVorbis(48000, 2, 1000, "opusxx"), "an Ogg file that is not Vorbis"},
        {oggVorbis(0, 2, 1000), "no sample rate"},
        {Bytes{'O', 'g', 'g', 'S', 0}, "a truncated Ogg file"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readSoundInfo(c.bytes, error)) << c.message;
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

}  // namespace
}  // namespace engine::testing
