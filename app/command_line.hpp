// The drivingschool command line: a pure parser from argument words to options, or one error line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

struct StoreValue {
    std::string key;
    int value = 0;
};

struct Options {
    // A build index, or a scene name.
    std::variant<int, std::string> scene = 0;
    bool headless = false;
    // A real GL renderer with no display (SDL's offscreen video driver).
    bool offscreen = false;
    // The window's size, or the offscreen image's, in pixels.
    int width = 1280, height = 720;
    // The sun's shadows, and samples per pixel for smoothed edges (0: none).
    bool shadows = true;
    int msaa = 4;
    // Written as PNG at the end of the run: the last frame drawn.
    std::optional<std::string> screenshotFile;
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    // Unset: 1/60 s in headless runs.
    std::optional<double> fixedStep;
    std::optional<std::filesystem::path> dataDir;
    // Full: every settings write is made durable against a power cut too (an fsync each).
    bool storeSyncFull = false;
    // Written to the store, in order, before the first scene loads.
    std::vector<StoreValue> storeValues;
    std::optional<std::string> scriptFile;
    // Written as the run goes: the input each frame took in, as an input script.
    std::optional<std::string> recordFile;
    std::optional<std::string> logFile;
    std::optional<std::uint64_t> seed;
    bool help = false;
};

struct ParsedCommandLine {
    Options options;
    // Empty when the words parsed; otherwise the one line to print ("drivingschool: --frames: ...").
    std::string error;
};

// `args` are the words after the program name. Both "--opt value" and "--opt=value" are accepted; a later
// option replaces an earlier one, except --set, which adds.
ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& args);

std::string usage();

}  // namespace app
