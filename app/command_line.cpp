// Parsing the drivingschool command line. Each option names its value's form once, so the error line can
// say what was expected.
#include "app/command_line.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/number_text.hpp"
#include "engine/core/log.hpp"

namespace app {
namespace {

// Turns the argument words into an Options value or one error line, by looking each option up in a
// table that pairs its name with the function that stores it. The parser walks the words once,
// left to right. A setter checks its value, then either writes its field and returns an empty
// string or returns the message and leaves the field alone. The first error ends the walk, and a
// rule that spans two options is tested after it. Nothing is printed or opened here.
constexpr std::string_view kProgram = "drivingschool: ";

// Words come from the user's shell and may hold anything: quoted cut short, control characters escaped.
std::string inQuotes(std::string_view text) {
    return "\"" + engine::log::excerpt(text) + "\"";
}

// `expected` has to read on after "is not": `--msaa 3` gives `drivingschool: --msaa: "3" is not 0,
// 2, 4 or 8 samples`.
std::string badValue(std::string_view option, std::string_view value, std::string_view expected) {
    return std::string(kProgram) + std::string(option) + ": " + inQuotes(value) + " is not " +
           std::string(expected);
}

// Sets one option from its value; returns the error line, or "" when the value is good.
using ValueSetter = std::function<std::string(Options&, std::string_view option, std::string_view value)>;

// Each row fills exactly one of `set` and `flag`. The parser tests `flag` first and then calls
// `set` unchecked, so a row with neither would throw std::bad_function_call.
struct KnownOption {
    std::string_view name;
    // Null for a flag, which takes no value.
    ValueSetter set;
    std::function<void(Options&)> flag;
};

std::string setScene(Options& o, std::string_view option, std::string_view value) {
    if (value.empty()) return badValue(option, value, "a scene name or build index");
    // All digits means a build index, so a scene named only with digits cannot be chosen by name,
    // while "-1" counts as a name. The empty check has to come first, because all_of is true for
    // an empty range.
    if (std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // 2147483648 is all digits but does not fit an int, so it is refused instead of being
        // tried as a name. Whether the index is in the build list is settled later, when the scene
        // is loaded.
        auto index = parseInt32(value);
        if (!index) return badValue(option, value, "a build index");
        o.scene = *index;
    } else {
        o.scene = std::string(value);
    }
    return "";
}

std::string setFrames(Options& o, std::string_view option, std::string_view value) {
    auto n = parseCount(value);
    if (!n) return badValue(option, value, "a whole number >= 0");
    // 0 is accepted: FrameLoop::step then finds 0 >= 0 and stops before the first frame.
    o.frames = *n;
    return "";
}

std::string setSeconds(Options& o, std::string_view option, std::string_view value) {
    auto s = parseFinite(value);
    if (!s || *s < 0) return badValue(option, value, "a number of seconds >= 0");
    o.seconds = *s;
    return "";
}

// The value is tested as the float it will become: 1e-50 is above 0 as a double but rounds to 0 as
// a float, so it is refused.
std::string setFixedStep(Options& o, std::string_view option, std::string_view value) {
    auto s = parseFinite(value);
    // The clock keeps the step as a float, where 0 would mean "no fixed step".
    if (!s || !(static_cast<float>(*s) > 0) || !std::isfinite(static_cast<float>(*s)))
        return badValue(option, value, "a number of seconds > 0");
    o.fixedStep = *s;
    return "";
}

std::string setDataDir(Options& o, std::string_view option, std::string_view value) {
    // An empty path joined with "settings.db" would put the store in the current directory.
    if (value.empty()) return badValue(option, value, "a directory");
    o.dataDir = std::filesystem::path(value);
    return "";
}

std::string setStoreSync(Options& o, std::string_view option, std::string_view value) {
    if (value != "full" && value != "normal") return badValue(option, value, "full or normal");
    // Only two words get this far, so anything but "full" is "normal", and a later `--store-sync
    // normal` undoes an earlier "full".
    o.storeSyncFull = value == "full";
    return "";
}

std::string addStoreValue(Options& o, std::string_view option, std::string_view value) {
    // The first '=' splits key from value, so a key cannot contain one: "a=b=3" gives key "a" and
    // the value "b=3", which is refused as no number.
    auto equals = value.find('=');
    if (equals == std::string_view::npos) return badValue(option, value, "KEY=VALUE");
    std::string_view key = value.substr(0, equals);
    if (key.empty()) return badValue(option, value, "KEY=VALUE with a non-empty KEY");
    auto number = parseInt32(value.substr(equals + 1));
    if (!number)
        return badValue(option, value, "KEY=VALUE with VALUE a whole number in -2147483648..2147483647");
    // A repeated key is kept as a second entry, and the session writes the entries in this order.
    o.storeValues.push_back({std::string(key), *number});
    return "";
}

std::string setScript(Options& o, std::string_view option, std::string_view value) {
    // `--script=` arrives here as an empty value, since the parser asks only whether a value was
    // given.
    if (value.empty()) return badValue(option, value, "a file name");
    o.scriptFile = std::string(value);
    return "";
}

std::string setRecord(Options& o, std::string_view option, std::string_view value) {
    if (value.empty()) return badValue(option, value, "a file name");
    o.recordFile = std::string(value);
    return "";
}

std::string setLog(Options& o, std::string_view option, std::string_view value) {
    if (value.empty()) return badValue(option, value, "a file name");
    o.logFile = std::string(value);
    return "";
}

std::string setSeed(Options& o, std::string_view option, std::string_view value) {
    auto seed = parseUnsigned64(value);
    if (!seed) return badValue(option, value, "a whole number in 0..18446744073709551615");
    o.seed = *seed;
    return "";
}

// GL textures and SDL windows stop well before this on the machines the game targets.
constexpr int kMaxImageSide = 16384;

// `side` is the width or height field itself, written only once the value has passed. The message
// spells out 16384, so it must change together with kMaxImageSide.
std::string setSide(int& side, std::string_view option, std::string_view value) {
    auto n = parseInt32(value);
    if (!n || *n <= 0 || *n > kMaxImageSide)
        return badValue(option, value, "a whole number of pixels in 1..16384");
    side = *n;
    return "";
}

std::string setWidth(Options& o, std::string_view option, std::string_view value) {
    return setSide(o.width, option, value);
}

std::string setHeight(Options& o, std::string_view option, std::string_view value) {
    return setSide(o.height, option, value);
}

std::string setShadows(Options& o, std::string_view option, std::string_view value) {
    if (value != "on" && value != "off") return badValue(option, value, "on or off");
    o.shadows = value == "on";
    return "";
}

std::string setMsaa(Options& o, std::string_view option, std::string_view value) {
    auto n = parseInt32(value);
    if (!n || (*n != 0 && *n != 2 && *n != 4 && *n != 8))
        return badValue(option, value, "0, 2, 4 or 8 samples");
    o.msaa = *n;
    return "";
}

std::string setScreenshot(Options& o, std::string_view option, std::string_view value) {
    if (value.empty()) return badValue(option, value, "a file name");
    o.screenshotFile = std::string(value);
    return "";
}

// Built on the first call and shared afterwards, so begin() and end() taken from separate calls
// belong to the same vector. A new option needs a row here and its own text in usage().
const std::vector<KnownOption>& knownOptions() {
    static const std::vector<KnownOption> options = {
        {"--scene", setScene, nullptr},
        {"--headless", nullptr, [](Options& o) { o.headless = true; }},
        {"--offscreen", nullptr, [](Options& o) { o.offscreen = true; }},
        {"--width", setWidth, nullptr},
        {"--height", setHeight, nullptr},
        {"--shadows", setShadows, nullptr},
        {"--msaa", setMsaa, nullptr},
        {"--screenshot", setScreenshot, nullptr},
        {"--frames", setFrames, nullptr},
        {"--seconds", setSeconds, nullptr},
        {"--fixed-step", setFixedStep, nullptr},
        {"--data-dir", setDataDir, nullptr},
        {"--store-sync", setStoreSync, nullptr},
        {"--set", addStoreValue, nullptr},
        {"--script", setScript, nullptr},
        {"--record", setRecord, nullptr},
        {"--log", setLog, nullptr},
        {"--seed", setSeed, nullptr},
        {"--help", nullptr, [](Options& o) { o.help = true; }},
    };
    return options;
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& args) {
    ParsedCommandLine result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view word = args[i];
        // A single-dash word such as "-h" stops here, while a bare "--" passes and is then
        // reported as an unknown option.
        if (!word.starts_with("--")) {
            result.error =
                std::string(kProgram) + "unexpected argument " + inQuotes(word) + " (options start with --)";
            return result;
        }
        std::string_view name = word;
        // Unset means no '=' was written, which differs from `--log=`, where the value is present
        // but empty.
        std::optional<std::string_view> value;
        // Only the first '=' counts, so `--set=volume=5` leaves "volume=5" whole for
        // addStoreValue.
        if (auto equals = word.find('='); equals != std::string_view::npos) {
            name = word.substr(0, equals);
            value = word.substr(equals + 1);
        }
        auto option = std::find_if(knownOptions().begin(), knownOptions().end(),
                                   [&](const KnownOption& s) { return s.name == name; });
        if (option == knownOptions().end()) {
            result.error = std::string(kProgram) + "unknown option " + inQuotes(name) + " (see --help)";
            return result;
        }
        if (option->flag) {
            if (value) {
                result.error = std::string(kProgram) + engine::log::excerpt(name) + ": takes no value";
                return result;
            }
            option->flag(result.options);
            // Help wins at once: later words are not looked at, though an error before it has
            // already been returned.
            if (result.options.help) return result;
            continue;
        }
        // Only a double dash marks a forgotten value, so `--seconds -5` reaches the setter and
        // gets its message. A value that starts with "--" has to be written as --opt=value.
        if (!value) {
            // "--frames --headless" is a forgotten value, not a frame count of "--headless".
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                result.error = std::string(kProgram) + engine::log::excerpt(name) + ": needs a value";
                return result;
            }
            // Steps onto the value so the loop's own increment passes it: in `--frames 10
            // --headless`, i goes from 0 to 1 here and the next round starts at 2.
            value = args[++i];
        }
        result.error = option->set(result.options, name, *value);
        if (!result.error.empty()) return result;
    }
    // Tested after the loop, so the two options clash in either order.
    if (result.options.headless && result.options.screenshotFile)
        result.error =
            std::string(kProgram) + "--screenshot: a --headless run draws no picture (use --offscreen)";
    return result;
}

// The defaults quoted here are plain text, while those for size, shadows, samples and first scene
// are set in Options, so both places must change together.
std::string usage() {
    return "Usage: drivingschool [OPTIONS]\n"
           "\n"
           "  --scene NAME|INDEX   first scene: a build index (default 0, the menu) or a scene name\n"
           "  --headless           no window, no sound: null render and audio backends\n"
           "  --offscreen          draw with the real renderer but no display (no window is shown)\n"
           "  --width N            window or offscreen image width in pixels (default 1280)\n"
           "  --height N           window or offscreen image height in pixels (default 720)\n"
           "  --shadows on|off     the sun's shadows (default on)\n"
           "  --msaa N             samples per pixel for smooth edges: 0 (off), 2, 4 or 8 (default 4)\n"
           "  --screenshot FILE    write the last frame as PNG to FILE at the end of the run\n"
           "  --frames N           stop after N frames\n"
           "  --seconds S          stop after S seconds of unscaled game time\n"
           "  --fixed-step S       every frame lasts exactly S seconds (headless default 1/60)\n"
           "  --data-dir DIR       keep settings.db in DIR (default $XDG_DATA_HOME/drivingschool)\n"
           "  --store-sync full|normal\n"
           "                       full: each settings write survives a power cut too, at an fsync each;\n"
           "                       normal: it survives the game being killed (default normal)\n"
           "  --set KEY=VALUE      write a whole number to the settings store before the first frame\n"
           "                       (repeatable)\n"
           "  --script FILE        play an input script on the game's clock\n"
           "  --record FILE        write the run's input to FILE as an input script that replays it\n"
           "                       (record with --fixed-step to replay a window's run exactly)\n"
           "  --log FILE           append the log to FILE\n"
           "  --seed N             seed the random source (unsigned 64-bit)\n"
           "  --help               print this and exit\n"
           "\n"
           "Values may also be written --opt=value. A run ends at the first of: the script's quit or end,\n"
           "the --frames or --seconds limit, the game quitting, or a failed script expectation.\n"
           "\n"
           "Exit codes: 0 done, 2 bad command line or script, 3 a script expectation failed,\n"
           "4 the scene failed to load, 5 no display (use --offscreen or xvfb-run) or no OpenGL 3.3.\n";
}

}  // namespace app
