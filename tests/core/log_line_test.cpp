// A log line stays one line and a quoted value stays short, whatever the input holds.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace engine {
namespace {

TEST(LogLine, ControlCharactersAreEscapedSoALineStaysOneLine) {
    log::setEchoToStderr(false);
    log::clearCapture();
    log::error("first\nsecond\r\tthird\x01\x7f \xc2\x85 \xe2\x80\xae kept");
    ASSERT_EQ(log::captured().size(), 1u);
    EXPECT_EQ(log::captured()[0].text, "first\\nsecond\\r\\tthird\\u0001\\u007F \\u0085 \xe2\x80\xae kept");
    log::setEchoToStderr(true);
}

TEST(LogLine, ExcerptCutsLongValuesOnACharacterBoundary) {
    EXPECT_EQ(log::excerpt("short"), "short");
    EXPECT_EQ(log::excerpt(std::string(2'000'000, 'x'), 10), "xxxxxxxxxx...");
    EXPECT_EQ(log::excerpt("abcdefgh\xc3\xa9z", 9), "abcdefgh...") << "é is not split";
    EXPECT_EQ(log::excerpt("a\nb"), "a\\nb");
}

}  // namespace
}  // namespace engine
