// Color's 8-bit conversion, which textures and PNG output depend on.
#include <limits>

#include <gtest/gtest.h>

#include "engine/math/color.hpp"

namespace engine {
namespace {

// Checks that float channels become bytes by scaling to 255, rounding and clamping, that bytes
// come back unchanged, and that blending stays between its two ends.
TEST(Color, ByteRoundsAndClamps) {
    // 0.5 * 255 = 127.5 rounds up to 128. NaN needs its own row because it fails ordinary
    // comparisons and has no defined conversion to an integer.
    const struct {
        float value;
        int byte;
    } cases[] = {
        {0, 0},
        {1, 255},
        {0.5f, 128},
        {1.4f / 255, 1},
        {1.6f / 255, 2},
        {-0.2f, 0},
        {1.7f, 255},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Color(c.value, 0, 0, 0).byte(0), c.byte) << c.value;
    }
    Color c(0.1f, 0.2f, 0.3f, 0.4f);
    // 0.2 * 255 = 51 and 0.4 * 255 = 102, so indexes 1 and 3 are green and alpha.
    EXPECT_EQ(c.byte(1), 51);
    EXPECT_EQ(c.byte(3), 102);
}

TEST(Color, EveryByteSurvivesARoundTrip) {
    for (int v = 0; v < 256; ++v) {
        auto b = static_cast<unsigned char>(v);
        Color c = Color::fromBytes(b, b, b, b);
        for (int channel = 0; channel < 4; ++channel) ASSERT_EQ(c.byte(channel), v);
    }
    // The alpha left out has to default to the one red() carries.
    EXPECT_EQ(Color::fromBytes(255, 0, 0), Color::red());
}

TEST(Color, LerpClampsT) {
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 2), Color::white());
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), -1), Color::black());
    EXPECT_EQ(Color::lerp(Color::clear(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace engine
