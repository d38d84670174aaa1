// Base64 encoding and strict decoding.
#include "engine/platform/base64.hpp"

#include <array>

namespace engine {
namespace {

// Turns bytes into padded Base64 text and back, three bytes to four characters of 6 bits each. The
// encoder indexes kAlphabet, and the decoder uses kValues, its inverse built at compile time.
// Decoding accepts only the form the encoder writes and returns nullopt otherwise, with no partial
// result; empty text gives an empty vector.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kNotBase64 = -1;

constexpr std::array<std::int8_t, 256> makeValues() {
    std::array<std::int8_t, 256> values{};
    // Zero is the value of 'A', so unused slots need a marker of their own.
    values.fill(kNotBase64);
    for (int i = 0; i < 64; ++i)
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return values;
}

constexpr auto kValues = makeValues();

}  // namespace

std::string encodeBase64(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += kAlphabet[(v >> 18) & 63];
        text += kAlphabet[(v >> 12) & 63];
        text += kAlphabet[(v >> 6) & 63];
        text += kAlphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 0) return text;
    // One leftover byte 77 splits into 19 and 16, giving "TQ==".
    const std::uint32_t v = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
    text += kAlphabet[(v >> 18) & 63];
    text += kAlphabet[(v >> 12) & 63];
    text += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    text += '=';
    return text;
}

std::string encodeBase64(std::string_view bytes) {
    return encodeBase64(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> decodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // Non-empty text has at least 4 characters here, so size() - 2 is a valid index.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if (k >= digits) {
                // Zeros take the place of padding, so the first byte still sits in bits 16 to 23.
                v <<= 6;
                continue;
            }
            const std::int8_t d = kValues[c];
            if (d == kNotBase64) return std::nullopt;  // also catches '=' in the middle
            v = (v << 6) | static_cast<std::uint32_t>(d);
        }
        // Bits below the last whole byte must be zero, or two texts would decode to the same bytes.
        if ((digits == 2 && (v & 0xFFFF) != 0) || (digits == 3 && (v & 0xFF) != 0)) return std::nullopt;
        // "TQ==" makes v 0x4D0000 and yields the single byte 0x4D; "TR==" makes 0x4D1000 and was
        // refused above.
        bytes.push_back(static_cast<std::uint8_t>(v >> 16));
        if (digits >= 3) bytes.push_back(static_cast<std::uint8_t>(v >> 8));
        if (digits == 4) bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

}  // namespace engine
