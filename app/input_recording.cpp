// The recording's lines are the script's own commands, so a recording is read, edited and replayed like any
// hand-written script.
#include "app/input_recording.hpp"

#include <algorithm>
#include <charconv>
#include <variant>

#include "engine/core/log.hpp"

namespace app {
namespace {

// Stands in for the step in the header's command line when the run had no fixed step of its own.
constexpr double kReplayStep = 1.0 / 60.0;

// The shortest text that reads back as exactly this number.
std::string number(double value) {
    // The shortest form of a double takes at most 24 characters, so 32 are enough. to_chars adds
    // no terminator; result.ptr marks the end.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A word the shell passes on as it is, quoted when it needs to be.
std::string shellWord(const std::string& word) {
    // An empty word counts as not plain: unquoted it would vanish from the command line, so it is
    // written as ''.
    bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               std::string_view("_-./=:,+").find(c) != std::string_view::npos;
    });
    if (plain) return word;
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
    // added and the quoting reopened: it's becomes 'it'\''s'.
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string replayLine(const Options& o, double step, int width, int height, const std::string& file) {
    std::string scene = std::visit(
        [](const auto& s) {
            // The scene is held either as a build index or as a name; the index is written in
            // decimal, and both then pass through shellWord().
            if constexpr (std::is_same_v<std::decay_t<decltype(s)>, int>)
                return std::to_string(s);
            else
                return s;
        },
        o.scene);
    std::string line = "drivingschool --scene " + shellWord(scene) + " --fixed-step " + number(step) +
                       " --width " + std::to_string(width) + " --height " + std::to_string(height);
    if (o.seed) line += " --seed " + std::to_string(*o.seed);
    for (const StoreValue& v : o.storeValues)
        line += " --set " + shellWord(v.key + "=" + std::to_string(v.value));
    return line + " --script " + shellWord(file);
}

// A script word in quotes, with the quote and backslash escaped as the script reader expects.
std::string quotedWord(std::string_view text) {
    std::string word = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') word += '\\';
        word += c;
    }
    return word + "\"";
}

// The order has to match the button table in parseMouse() in input_script.cpp, or a recorded right
// click would replay as another button. Numbers outside 0..2 give nullptr, which scriptLine()
// turns into no line.
const char* buttonName(int button) {
    static const char* names[] = {"left", "right", "middle"};
    return button >= 0 && button < 3 ? names[button] : nullptr;
}

// The script command for one event; "" for a key without a name or a mouse button the input state ignores.
std::string scriptLine(const engine::InputState::Event& e, float screenHeight) {
    using Event = engine::InputState::Event;
    // Turns a height measured from the bottom of the screen into one from the top: y 700 on a
    // 720-pixel screen is written as 20.
    auto at = [&](engine::Vector2 p) {
        return number(p.x) + " " + number(static_cast<double>(screenHeight - p.y));
    };
    switch (e.kind) {
        case Event::Key: {
            std::string_view name = engine::keyName(static_cast<engine::KeyCode>(e.code));
            if (name == "None") return "";
            return std::string("key ") + (e.down ? "down " : "up ") + std::string(name);
        }
        case Event::Button:
            if (!buttonName(e.code)) return "";
            return std::string("mouse ") + (e.down ? "down " : "up ") + buttonName(e.code);
        case Event::Move:
            return "mouse move " + at(e.value);
        case Event::Scroll:
            return "scroll " + number(e.value.x);
        case Event::Finger: {
            // Whatever is neither Began nor Moved is written as up; frame() has already sorted out
            // Stationary, which would otherwise lift the finger.
            const char* phase = e.phase == engine::TouchPhase::Began   ? "down"
                                : e.phase == engine::TouchPhase::Moved ? "move"
                                                                       : "up";
            return std::string("touch ") + phase + " " + std::to_string(e.finger) + " " + at(e.value);
        }
        case Event::Text:
            return "type " + quotedWord(e.text);
        case Event::PadAxis:
        case Event::PadButton:
        case Event::Composition:
            break;
    }
    return "";
}

}  // namespace

// The stream is kept by reference, so it must outlive the recording. The header lines begin with
// '#', which the script parser skips, so the file can be replayed with its header in place.
InputRecording::InputRecording(std::ostream& out, const Options& options, double fixedStep, int screenWidth,
                               int screenHeight)
    : out_(out), file_(options.recordFile.value_or("")), width_(screenWidth), height_(screenHeight) {
    std::vector<std::string> lines = {
        "# Input recorded by drivingschool: the keys, mouse, wheel, touches and text each frame took in.",
        "# Replay it with the same seed, step, screen size and store values, in a data directory whose",
        "# settings.db starts as this run's did (a fresh --data-dir if this run's was new):",
        "#   " +
            replayLine(options, fixedStep > 0 ? fixedStep : kReplayStep, screenWidth, screenHeight, file_),
    };
    if (!(fixedStep > 0)) {
        lines.push_back(
            "# This run went on real time (a window without --fixed-step): how long each frame lasted");
        lines.push_back(
            "# is not recorded, so a replay on a fixed step does not follow it exactly. Record with");
        lines.push_back("# --fixed-step " + number(kReplayStep) + " for a recording that replays exactly.");
    }
    write(lines);
}

// Must be called once for each frame, with or without events: the call count is the recording's
// clock, and a skipped call would shorten the replay.
void InputRecording::frame(const std::vector<engine::InputState::Event>& events, int screenWidth,
                           int screenHeight) {
    ++framesSeen_;
    std::vector<std::string> lines;
    if (screenWidth != width_ || screenHeight != height_) {
        // Added directly, not through note(), which would drop a second change between the same
        // two sizes.
        lines.push_back("# frame " + std::to_string(framesSeen_) + ": the screen is now " +
                        std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + " (it was " +
                        std::to_string(width_) + "x" + std::to_string(height_) +
                        "); a replay keeps its first size, so positions from here on are off");
        width_ = screenWidth;
        height_ = screenHeight;
    }
    using Event = engine::InputState::Event;
    // The cases a script cannot express are tested before scriptLine(), so they leave a note in
    // the recording instead of vanishing as an empty line.
    for (const Event& e : events) {
        if (e.kind == Event::PadAxis || e.kind == Event::PadButton)
            note("game-controller input is not recorded (scripts have no command for it); the replay differs",
                 lines);
        else if (e.kind == Event::Composition)
            note("what an input method composes is not recorded, only the text it commits", lines);
        else if (e.kind == Event::Text && e.text.find_first_of("\r\n") != std::string::npos)
            note("typed text that holds a line break does not fit a script line and is left out", lines);
        else if (e.kind == Event::Finger && (e.finger < 0 || e.phase == engine::TouchPhase::Stationary))
            note("a touch that a script cannot write (a negative finger ID, or no movement) is left out",
                 lines);
        else if (std::string line = scriptLine(e, static_cast<float>(screenHeight)); !line.empty())
            lines.push_back(line);
    }
    // A quiet frame writes nothing and leaves framesWritten_ behind; the next frame with lines
    // makes up the difference.
    if (lines.empty()) return;
    // The events of frame N are queued after N - 1 frames, for the next frame to take in.
    std::int64_t gap = framesSeen_ - 1 - framesWritten_;
    // With events in frames 1 and 5, frame 1 has a gap of 0 and gets no frames line; frame 5 has 5
    // - 1 - 0 = 4 and is preceded by "frames 4".
    if (gap > 0) lines.insert(lines.begin(), "frames " + std::to_string(gap));
    framesWritten_ = framesSeen_ - 1;
    write(lines);
}

void InputRecording::finish() {
    std::vector<std::string> lines;
    // If the last events came in frame 5 of 10, framesWritten_ is 4 and "frames 6" is added, so
    // the waits sum to 10.
    if (framesSeen_ > framesWritten_)
        lines.push_back("frames " + std::to_string(framesSeen_ - framesWritten_));
    lines.push_back("# the run ended after " + std::to_string(framesSeen_) + " frames");
    framesWritten_ = framesSeen_;
    write(lines);
}

void InputRecording::note(const std::string& message, std::vector<std::string>& lines) {
    // Compared without the frame number, which would make each message look new.
    if (std::find(noted_.begin(), noted_.end(), message) != noted_.end()) return;
    noted_.push_back(message);
    lines.push_back("# frame " + std::to_string(framesSeen_) + ": " + message);
}

void InputRecording::write(const std::vector<std::string>& lines) {
    // After the first failure nothing more is written, so the error is logged once and not again
    // on later frames.
    if (failed_) return;
    for (const std::string& line : lines) out_ << line << '\n';
    // Flushing before the check matters: buffered text may fail only when it reaches the file.
    out_.flush();
    if (out_) return;
    failed_ = true;
    engine::log::error("--record: \"" + file_ + "\" could not be written; the recording stops at frame " +
                       std::to_string(framesSeen_));
}

}  // namespace app
