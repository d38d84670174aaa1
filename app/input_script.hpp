// Input scripts: one command a line, driving a headless run on the game's own clock and checking what it
// did. The whole script is parsed before the run starts, so a typo on the last line costs no run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/input_state.hpp"
#include "engine/input/key_code.hpp"
#include "engine/math/vector.hpp"

namespace app {

// "down" and "up" queue one event; "tap" (keys) and "click" (mouse) press, advance one frame, release.
enum class PressAction { Down, Up, Tap };

// "Type.member" as written; the type and member are looked up when the command runs.
struct MemberName {
    std::string type;
    std::string member;
};

struct WaitCommand {
    double seconds = 0;
};
struct FramesCommand {
    std::int64_t count = 0;
};
struct KeyCommand {
    PressAction action = PressAction::Tap;
    engine::KeyCode key = engine::KeyCode::None;
};
// Pixels, origin top-left.
struct MouseMoveCommand {
    engine::Vector2 position;
};
struct MouseButtonCommand {
    PressAction action = PressAction::Tap;
    int button = 0;  // 0 left, 1 right, 2 middle
    std::optional<engine::Vector2> position;
};
struct ScrollCommand {
    float amount = 0;
};
// "down" is Began, "move" Moved, "up" Ended; pixels, origin top-left.
struct TouchCommand {
    engine::TouchPhase phase = engine::TouchPhase::Began;
    std::int64_t finger = 0;
    engine::Vector2 position;
};
// Typed text, as the keyboard layout gives it to a focused input field.
struct TypeCommand {
    std::string text;
};
// The argument is kept as written: how it reads (int, float, bool, string) depends on the method, which is
// known only when the command runs.
struct PressCommand {
    MemberName handler;
    std::optional<std::string> argument;
};
struct CallCommand {
    MemberName method;
    std::optional<std::string> argument;
};
struct SetStoreCommand {
    std::string key;
    int value = 0;
};
struct ExpectStoreCommand {
    std::string key;
    int value = 0;
};
struct ExpectLogCommand {
    std::string text;
};
struct ExpectActiveCommand {
    MemberName field;
    bool active = true;
};
// `Type.field` reads the first live component of Type; with `object` set (`PATH.Type.field`), the first
// component of that type on the object at PATH from the scene root, active or not.
struct ExpectFieldCommand {
    MemberName field;
    std::string expected;
    std::optional<std::string> object;
    // The numbers of an expected "[x, y, z]", compared one by one.
    std::optional<std::vector<double>> vector;
    // "... within T": numbers (each of a vector's) may differ by up to T, for values a run reaches only
    // roughly (a car driven for two seconds); else they compare within 1e-4.
    std::optional<double> within;
};
struct ScreenshotCommand {
    std::string file;
};
struct QuitCommand {};

using ScriptAction =
    std::variant<WaitCommand, FramesCommand, KeyCommand, MouseMoveCommand, MouseButtonCommand, ScrollCommand,
                 TouchCommand, TypeCommand, PressCommand, CallCommand, SetStoreCommand, ExpectStoreCommand,
                 ExpectLogCommand, ExpectActiveCommand, ExpectFieldCommand, ScreenshotCommand, QuitCommand>;

struct ScriptCommand {
    int line = 0;
    // The command as written, without its comment, for messages.
    std::string text;
    ScriptAction action;
};

struct InputScript {
    std::string file;
    std::vector<ScriptCommand> commands;
};

// Parses the whole text. On failure returns nullopt with `error` as "FILE:LINE: message".
std::optional<InputScript> parseInputScript(std::string_view text, const std::string& file,
                                            std::string& error);

}  // namespace app
