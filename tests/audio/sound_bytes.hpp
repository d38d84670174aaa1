// Sound files built byte by byte for the header readers: an Ogg Vorbis stream that carries only what a
// length is read from, and WAV files with chunks in unusual places.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

using Bytes = std::vector<std::uint8_t>;

inline void putLe(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
inline void putText(Bytes& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

inline void oggPage(Bytes& out, std::uint64_t granule, std::uint32_t serial, const Bytes& packet) {
    putText(out, "OggS");
    out.push_back(0);  // version
    out.push_back(0);  // header type
    putLe(out, granule, 8);
    putLe(out, serial, 4);
    putLe(out, 0, 4);  // sequence
    putLe(out, 0, 4);  // checksum: the readers never check it
    out.push_back(1);
    out.push_back(static_cast<std::uint8_t>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

// Pages: the identification header, one with no packet end, and the last with the total sample count.
inline Bytes oggVorbis(int frequency, int channels, std::uint64_t totalSamples,
                       const std::string& codec = "vorbis") {
    Bytes id = {1};
    putText(id, codec);
    putLe(id, 0, 4);
    id.push_back(static_cast<std::uint8_t>(channels));
    putLe(id, static_cast<std::uint64_t>(frequency), 4);
    id.resize(30, 0);
    Bytes out;
    oggPage(out, 0, 77, id);
    oggPage(out, ~std::uint64_t{0}, 77, Bytes(10, 0x55));
    oggPage(out, totalSamples, 77, Bytes(10, 0x55));
    return out;
}

inline Bytes wavChunk(const std::string& tag, const Bytes& body) {
    Bytes out;
    putText(out, tag);
    putLe(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
    return out;
}

inline Bytes wavFmt(int format, int channels, int frequency, int bitsPerSample) {
    Bytes fmt;
    int block = channels * bitsPerSample / 8;
    putLe(fmt, static_cast<std::uint64_t>(format), 2);
    putLe(fmt, static_cast<std::uint64_t>(channels), 2);
    putLe(fmt, static_cast<std::uint64_t>(frequency), 4);
    putLe(fmt, static_cast<std::uint64_t>(frequency * block), 4);
    putLe(fmt, static_cast<std::uint64_t>(block), 2);
    putLe(fmt, static_cast<std::uint64_t>(bitsPerSample), 2);
    return wavChunk("fmt ", fmt);
}

inline Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body;
    putText(body, "WAVE");
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out;
    putText(out, "RIFF");
    putLe(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

}  // namespace engine::testing
