// The picture side of the command line: --offscreen, --width, --height, --screenshot.
#include <gtest/gtest.h>

#include "app/command_line.hpp"

namespace app {
namespace {

// Checks how parseCommandLine fills the picture options and words its refusals. No arguments give
// the defaults, and an accepted line leaves error empty. A value may be the next argument or
// follow an equals sign; both forms appear here.
TEST(PictureOptions, DefaultToAWindowOf1280By720AndReadTheirValues) {
    ParsedCommandLine defaults = parseCommandLine({});
    EXPECT_FALSE(defaults.options.offscreen);
    EXPECT_EQ(defaults.options.width, 1280);
    EXPECT_EQ(defaults.options.height, 720);
    EXPECT_FALSE(defaults.options.screenshotFile);

    ParsedCommandLine p =
        parseCommandLine({"--offscreen", "--width", "320", "--height=200", "--screenshot", "a.png"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.offscreen);
    EXPECT_EQ(p.options.width, 320);
    EXPECT_EQ(p.options.height, 200);
    EXPECT_EQ(p.options.screenshotFile, "a.png");
}

TEST(PictureOptions, RefuseSizesThatAreNotPositiveAndScreenshotsOfHeadlessRuns) {
    // Sizes must lie in 1..16384: 0 and -5 fall below, 99999 above, and 12.5 is refused rather
    // than rounded. The last row is refused for its combination, as --screenshot is accepted above
    // without --headless.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"--width", "0"}, "drivingschool: --width: \"0\" is not a whole number of pixels in 1..16384"},
        {{"--height=-5"}, "drivingschool: --height: \"-5\" is not a whole number of pixels in 1..16384"},
        {{"--width", "12.5"}, "drivingschool: --width: \"12.5\" is not a whole number of pixels in 1..16384"},
        {{"--height", "99999"},
         "drivingschool: --height: \"99999\" is not a whole number of pixels in 1..16384"},
        {{"--offscreen=yes"}, "drivingschool: --offscreen: takes no value"},
        {{"--screenshot"}, "drivingschool: --screenshot: needs a value"},
        {{"--headless", "--screenshot", "a.png"},
         "drivingschool: --screenshot: a --headless run draws no picture (use --offscreen)"},
    };
    // args[0] labels a failure, so each row needs at least one argument.
    for (const auto& [args, error] : cases) EXPECT_EQ(parseCommandLine(args).error, error) << args[0];
}

}  // namespace
}  // namespace app
