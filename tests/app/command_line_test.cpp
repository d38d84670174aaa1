// The command line: what good argument vectors set, and the one line a bad one gives.
#include <gtest/gtest.h>

#include "app/command_line.hpp"

namespace app {
namespace {

// Feeds argument vectors to parseCommandLine and checks either the options it fills in or the
// exact error line it returns. Tests of good input assert an empty error first, so a failed parse
// ends the test before its options are read. The vectors hold only the arguments, without a
// program name in front. parse() exists so that a braced list can be passed directly; its
// string_views refer to string literals, which live as long as the program.
ParsedCommandLine parse(std::vector<std::string_view> args) {
    return parseCommandLine(args);
}

TEST(CommandLine, DefaultsToTheMenuWithNoLimits) {
    ParsedCommandLine p = parse({});
    ASSERT_EQ(p.error, "");
    // The scene is a variant of build index and name. std::get throws when the other kind is held,
    // so this checks the kind as well as the value.
    EXPECT_EQ(std::get<int>(p.options.scene), 0);
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.frames || p.options.seconds || p.options.fixedStep || p.options.seed);
    // Tests whether these were set at all, not whether they are empty.
    EXPECT_FALSE(p.options.dataDir || p.options.scriptFile || p.options.recordFile || p.options.logFile);
    EXPECT_FALSE(p.options.help);
    EXPECT_TRUE(p.options.shadows);
    EXPECT_EQ(p.options.msaa, 4);
    EXPECT_FALSE(p.options.storeSyncFull);
}

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    // Mixes the two forms, a value as the next argument and a value after an equals sign, and
    // gives --set once in each.
    ParsedCommandLine p = parse({"--headless",
                                 "--frames",
                                 "10",
                                 "--seconds=2.5",
                                 "--fixed-step",
                                 "0.02",
                                 "--data-dir=/tmp/ds",
                                 "--set",
                                 "Coins=1500",
                                 "--set=Car=-3",
                                 "--script",
                                 "a.txt",
                                 "--record=rec.script",
                                 "--log=run.log",
                                 "--seed",
                                 "18446744073709551615",
                                 "--scene",
                                 "GamePlay",
                                 "--shadows",
                                 "off",
                                 "--msaa=0",
                                 "--store-sync=full"});
    ASSERT_EQ(p.error, "");
    const Options& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 10);
    EXPECT_EQ(o.seconds, 2.5);
    // Compared exactly, so the parser must arrive at the same double as the literal 0.02.
    EXPECT_EQ(o.fixedStep, 0.02);
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/ds"));
    ASSERT_EQ(o.storeValues.size(), 2u);
    EXPECT_EQ(o.storeValues[0].key, "Coins");
    EXPECT_EQ(o.storeValues[0].value, 1500);
    // --set=Car=-3 holds two equals signs: the first ends the option name, the next divides the
    // key Car from the value -3.
    EXPECT_EQ(o.storeValues[1].key, "Car");
    EXPECT_EQ(o.storeValues[1].value, -3);
    EXPECT_EQ(o.scriptFile, "a.txt");
    EXPECT_EQ(o.recordFile, "rec.script");
    EXPECT_EQ(o.logFile, "run.log");
    // The largest unsigned 64-bit number, which a signed integer or a double could not hold
    // exactly.
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(std::get<std::string>(o.scene), "GamePlay");
    EXPECT_FALSE(o.shadows);
    EXPECT_EQ(o.msaa, 0);
    EXPECT_TRUE(o.storeSyncFull);
    // The later normal must switch the flag off again, not merely leave it alone.
    EXPECT_FALSE(parse({"--store-sync=full", "--store-sync", "normal"}).options.storeSyncFull);
}

TEST(CommandLine, ADigitsOnlySceneIsABuildIndexAndLaterOptionsWin) {
    ParsedCommandLine p = parse({"--scene", "Menu", "--scene=1", "--frames", "3", "--frames", "0"});
    ASSERT_EQ(p.error, "");
    // The index replaces the earlier name, so the variant changes from string to int.
    EXPECT_EQ(std::get<int>(p.options.scene), 1);
    // A limit of 0 is accepted and also overrides the 3 before it.
    EXPECT_EQ(p.options.frames, 0);
    // The minus sign makes this more than digits, so it stays a name and is not an error.
    EXPECT_EQ(std::get<std::string>(parse({"--scene", "-1"}).options.scene), "-1");
}

TEST(CommandLine, HelpStopsReadingTheRest) {
    // The second argument would be an error if it were read, so the empty error proves that
    // parsing stopped.
    ParsedCommandLine p = parse({"--help", "--no-such-option"});
    EXPECT_EQ(p.error, "");
    EXPECT_TRUE(p.options.help);
    EXPECT_NE(usage().find("--fixed-step"), std::string::npos);
}

TEST(CommandLine, BadArgumentsGiveOneLineNamingOptionAndValue) {
    struct Case {
        std::vector<std::string_view> args;
        std::string error;
    };
    // Several cases sit just past a limit: 2147483648 is one above the largest 32-bit int and
    // 18446744073709551616 one above the largest 64-bit seed. A following argument that starts
    // with two dashes is not taken as a value, so --frames --headless lacks one, while -0.5 with
    // its single dash is taken and then refused for its range. For --bogus=1 the message names
    // only the part before the equals sign.
    const Case cases[] = {
        {{"--frames", "abc"}, R"(drivingschool: --frames: "abc" is not a whole number >= 0)"},
        {{"--frames=-1"}, R"(drivingschool: --frames: "-1" is not a whole number >= 0)"},
        {{"--frames", "1.5"}, R"(drivingschool: --frames: "1.5" is not a whole number >= 0)"},
        {{"--frames="}, R"(drivingschool: --frames: "" is not a whole number >= 0)"},
        {{"--seconds", "-0.5"}, R"(drivingschool: --seconds: "-0.5" is not a number of seconds >= 0)"},
        {{"--seconds", "nan"}, R"(drivingschool: --seconds: "nan" is not a number of seconds >= 0)"},
        {{"--fixed-step", "0"}, R"(drivingschool: --fixed-step: "0" is not a number of seconds > 0)"},
        {{"--fixed-step", "inf"}, R"(drivingschool: --fixed-step: "inf" is not a number of seconds > 0)"},
        {{"--fixed-step", "1e-60"}, R"(drivingschool: --fixed-step: "1e-60" is not a number of seconds > 0)"},
        {{"--set", "Coins"}, R"(drivingschool: --set: "Coins" is not KEY=VALUE)"},
        {{"--set", "=5"}, R"(drivingschool: --set: "=5" is not KEY=VALUE with a non-empty KEY)"},
        {{"--set", "Coins=2147483648"},
         R"(drivingschool: --set: "Coins=2147483648" is not KEY=VALUE with VALUE a whole number in -2147483648..2147483647)"},
        {{"--set", "Coins="},
         R"(drivingschool: --set: "Coins=" is not KEY=VALUE with VALUE a whole number in -2147483648..2147483647)"},
        {{"--seed", "-1"}, R"(drivingschool: --seed: "-1" is not a whole number in 0..18446744073709551615)"},
        {{"--seed", "18446744073709551616"},
         R"(drivingschool: --seed: "18446744073709551616" is not a whole number in 0..18446744073709551615)"},
        {{"--scene", ""}, R"(drivingschool: --scene: "" is not a scene name or build index)"},
        {{"--scene", "99999999999"}, R"(drivingschool: --scene: "99999999999" is not a build index)"},
        {{"--data-dir="}, R"(drivingschool: --data-dir: "" is not a directory)"},
        {{"--record="}, R"(drivingschool: --record: "" is not a file name)"},
        {{"--shadows", "yes"}, R"(drivingschool: --shadows: "yes" is not on or off)"},
        {{"--store-sync", "off"}, R"(drivingschool: --store-sync: "off" is not full or normal)"},
        {{"--msaa", "3"}, R"(drivingschool: --msaa: "3" is not 0, 2, 4 or 8 samples)"},
        {{"--bogus"}, R"(drivingschool: unknown option "--bogus" (see --help))"},
        {{"--bogus=1"}, R"(drivingschool: unknown option "--bogus" (see --help))"},
        {{"-h"}, R"(drivingschool: unexpected argument "-h" (options start with --))"},
        {{"--headless", "Menu"}, R"(drivingschool: unexpected argument "Menu" (options start with --))"},
        {{"--frames"}, "drivingschool: --frames: needs a value"},
        {{"--frames", "--headless"}, "drivingschool: --frames: needs a value"},
        {{"--headless=yes"}, "drivingschool: --headless: takes no value"},
    };
    for (const Case& c : cases) {
        ParsedCommandLine p = parse(c.args);
        // EXPECT lets the loop go on after a mismatch, and the first argument tells which case
        // failed. front() on an empty vector is undefined, hence the check.
        EXPECT_EQ(p.error, c.error) << "for " << (c.args.empty() ? "" : c.args.front());
    }
}

}  // namespace
}  // namespace app
