// Base64: round trips, and the strict decoder refusing every other spelling.
#include "engine/platform/base64.hpp"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string asText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(Base64, KnownTextsRoundTrip) {
    const std::pair<std::string, std::string> table[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\0\xff\xfe", 3), "AP/+"},
        {"\x89PNG\r\n\x1a\n", "iVBORw0KGgo="},
    };
    for (const auto& [bytes, text] : table) {
        EXPECT_EQ(encodeBase64(bytes), text);
        const auto decoded = decodeBase64(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(asText(*decoded), bytes) << text;
    }
}

TEST(Base64, EveryByteValueAtEveryOffsetRoundTrips) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
    for (std::size_t cut = 0; cut < 4; ++cut) {
        const std::vector<std::uint8_t> part(bytes.begin(), bytes.end() - static_cast<long>(cut));
        EXPECT_EQ(decodeBase64(encodeBase64(part)), part) << "length " << part.size();
    }
}

TEST(Base64, RefusesAnythingButTheOneCanonicalSpelling) {
    const std::string table[] = {
        "Zg",        // padding left out
        "Zg=",       // padding short
        "Zm9",       // length not a multiple of 4
        "Zh==",      // stray bits after the last byte
        "Zm9=",      // same, with one pad
        "Zg==Zg==",  // padding in the middle
        "=Zg=",      // padding first
        "====",
        "Zm9v\n",  // whitespace
        "Zm 9",
        "Zm-_",  // the URL alphabet
        "Zm9v!!!!", std::string("Zm\0v", 4), "Zm9\xc3",
    };
    for (const auto& text : table) EXPECT_FALSE(decodeBase64(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace engine
