// Header reading for WAV and Ogg Vorbis, and the WAV writer.
#include "engine/audio/sound_format.hpp"

#include <cstring>

namespace engine {
namespace {

// Reads without a bounds check, so callers must first make sure that four bytes exist at `at`.
// Each byte is widened before shifting, since shifting a plain int by 24 could reach the sign bit.
std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
std::uint64_t le64(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint64_t(le32(b, at)) | std::uint64_t(le32(b, at + 4)) << 32;
}
// Checks the length first, so a tag that would run past the end is a mismatch and not a read out
// of range.
bool startsWith(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// Each chunk is a 4-byte tag, a 4-byte size and a body. The fmt chunk must come before data,
// because the length is worked out as soon as data is met; each `break` leads to the general error
// at the end.
std::optional<SoundInfo> readWav(std::span<const std::uint8_t> b, std::string& error) {
    std::optional<SoundInfo> info;
    std::uint16_t blockAlign = 0;
    // Chunks are walked rather than assumed at fixed offsets: writers put LIST and fact chunks anywhere.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::uint32_t size = le32(b, at + 4);
        std::size_t body = at + 8;
        if (startsWith(b, at, "fmt ")) {
            if (size < 16 || body + 16 > b.size()) break;
            std::uint16_t format = le16(b, body);
            // 1 is integer PCM, 3 is float and 0xFFFE is the extensible header.
            if (format != 1 && format != 3 && format != 0xFFFE) {
                error = "a WAV file in an encoding other than PCM (format " + std::to_string(format) + ")";
                return std::nullopt;
            }
            info = SoundInfo{static_cast<int>(le32(b, body + 4)), le16(b, body + 2), 0};
            // Bytes in one sample frame over all channels, such as 4 for 16-bit stereo.
            blockAlign = le16(b, body + 12);
        } else if (startsWith(b, at, "data")) {
            if (!info || info->frequency <= 0 || info->channels <= 0 || blockAlign == 0) break;
            // Streamed files leave the size unset; what is there is what plays.
            std::size_t available = std::min<std::size_t>(size, b.size() - body);
            // The integer division drops an incomplete last frame: 176402 bytes at 4 per frame is
            // 44100 frames, or 1 second at 44100 Hz.
            info->length = double(available / blockAlign) / info->frequency;
            return info;
        }
        // Chunk bodies are padded to an even size, so a 5-byte body moves `at` on by 8 + 5 + 1 =
        // 14.
        at = body + size + (size & 1);
    }
    error = "a WAV file without a usable fmt and data chunk";
    return std::nullopt;
}

std::optional<SoundInfo> readOgg(std::span<const std::uint8_t> b, std::string& error) {
    constexpr std::size_t kPageHeader = 27;
    if (b.size() < kPageHeader + 1) {
        error = "a truncated Ogg file";
        return std::nullopt;
    }
    // Byte 26 counts the entries of the segment table that follows the fixed header, and the first
    // packet starts after that table: with one segment, at 27 + 1 = 28.
    std::size_t segments = b[26];
    std::size_t packet = kPageHeader + segments;
    // The 16 bytes cover everything read below: the channel count at 11 and the sample rate at 12
    // to 15.
    if (!startsWith(b, packet, "\x01vorbis") || packet + 16 > b.size()) {
        error = "an Ogg file that is not Vorbis";
        return std::nullopt;
    }
    SoundInfo info{static_cast<int>(le32(b, packet + 12)), b[packet + 11], 0};
    if (info.frequency <= 0 || info.channels <= 0) {
        error = "an Ogg Vorbis file with no sample rate";
        return std::nullopt;
    }
    // Taken from the first page, so that pages of other streams in the same file are passed over.
    std::uint32_t serial = le32(b, 14);
    // The last page of the stream carries the total sample count as its granule position.
    for (std::size_t at = b.size() - kPageHeader; at > 0; --at) {
        if (!startsWith(b, at, "OggS") || le32(b, at + 14) != serial) continue;
        std::uint64_t granule = le64(b, at + 6);
        if (granule == ~std::uint64_t{0}) continue;  // a page on which no packet ends
        // A granule of 88200 at 44100 Hz gives 2 seconds.
        info.length = double(granule) / info.frequency;
        return info;
    }
    return info;
}

// Lowest byte first: 44100 (0xAC44) is written as 44 AC 00 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

// Chosen by content, not by file name. Matching "WAVE" at 8 also proves that the 12 bytes
// readWav() skips are there.
std::optional<SoundInfo> readSoundInfo(std::span<const std::uint8_t> bytes, std::string& error) {
    if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WAVE")) return readWav(bytes, error);
    if (startsWith(bytes, 0, "OggS")) return readOgg(bytes, error);
    error = "neither a WAV nor an Ogg Vorbis file";
    return std::nullopt;
}

std::vector<std::uint8_t> encodeWav(std::span<const std::int16_t> samples, int frequency) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    // The header takes 44 bytes: 12 for RIFF/WAVE, 24 for the fmt chunk and 8 for the data chunk's
    // tag and size.
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(frequency));
    // Bytes per second, at two bytes per mono sample; the next two fields are bytes per frame and
    // bits per sample.
    put32(out, static_cast<std::uint32_t>(frequency) * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine
