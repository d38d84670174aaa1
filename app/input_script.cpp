// Parsing input scripts: each line is split into words (double quotes group, '#' outside quotes starts a
// comment), then the command word picks the parser for the rest.
#include "app/input_script.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>

#include "app/number_text.hpp"

namespace app {
namespace {

using Words = std::vector<std::string>;

// Splits one line; on failure returns nullopt with `error` set.
std::optional<Words> splitWords(std::string_view line, std::string& error) {
    Words words;
    std::size_t i = 0;
    // The caller cuts lines at '\n' alone, so counting '\r' as a space lets files with Windows
    // line ends parse the same.
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string word;
        // A quoted word is kept even when it is empty, so "" counts as an argument; parsers that
        // need some text check for that themselves.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                word += c;
            }
            if (!closed) {
                error = "unterminated quote";
                return std::nullopt;
            }
            // "Centre Box".Transform.position: a quoted object name may be followed by what it holds.
            if (i < line.size() && !isSpace(line[i]) && line[i] != '#' && line[i] != '.') {
                error = "a closing quote must be followed by a space (or by . as in \"NAME\".Type.field)";
                return std::nullopt;
            }
        }
        while (i < line.size() && !isSpace(line[i]) && line[i] != '#' && line[i] != '"') word += line[i++];
        // Refuses a quote in the middle, as in ab"c", rather than silently joining or splitting
        // the parts.
        if (i < line.size() && line[i] == '"') {
            error = "a quote must start a word";
            return std::nullopt;
        }
        words.push_back(std::move(word));
    }
    return words;
}

// The part of the line before its comment, trimmed: what messages quote back.
std::string commandText(std::string_view line) {
    bool inQuote = false;
    std::size_t end = line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Steps over the escaped character, so \" does not end the quoted part and a '#' after it
        // still counts as text. This has to agree with splitWords() on where a comment starts.
        if (line[i] == '\\' && inQuote) {
            ++i;
        } else if (line[i] == '"') {
            inQuote = !inQuote;
        } else if (line[i] == '#' && !inQuote) {
            end = i;
            break;
        }
    }
    std::string_view text = line.substr(0, end);
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return "";
    auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The largest std::size_t, so the upper limit check in parseInputScript() cannot fail for a
// command that uses it.
constexpr std::size_t kAnyCount = static_cast<std::size_t>(-1);

// Each parser gets the words after the command word and returns the action, or sets `error`.
struct Parser {
    std::string_view name;
    std::string_view form;
    // Checked by parseInputScript() before parse is called, so a parser may index its first
    // minArgs words without testing the size. Lowering minArgs in the table means adding such a
    // test to the parser.
    std::size_t minArgs, maxArgs;
    std::function<std::optional<ScriptAction>(const Words&, std::string& error)> parse;
};

std::optional<double> seconds(const std::string& word, std::string& error) {
    auto s = parseFinite(word);
    if (!s || *s < 0) {
        error = inQuotes(word) + " is not a number of seconds >= 0";
        return std::nullopt;
    }
    return s;
}

// Parsed as a double, then narrowed to the float the commands hold.
std::optional<float> coordinate(const std::string& word, std::string& error) {
    auto v = parseFinite(word);
    if (!v) {
        error = inQuotes(word) + " is not a number";
        return std::nullopt;
    }
    return static_cast<float>(*v);
}

std::optional<int> storeValue(const std::string& word, std::string& error) {
    auto v = parseInt32(word);
    if (!v) error = inQuotes(word) + " is not a whole number in -2147483648..2147483647";
    return v;
}

// Splits at the first dot, so a later dot stays in the member: A.b.c gives type A and member b.c.
// Words such as A, .b and A. are refused. The `member` argument serves the message alone.
std::optional<MemberName> memberName(const std::string& word, std::string_view member, std::string& error) {
    auto dot = word.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) {
        error = inQuotes(word) + " is not Type." + std::string(member);
        return std::nullopt;
    }
    return MemberName{word.substr(0, dot), word.substr(dot + 1)};
}

// `tapWord` is the command's own word for a full press, "tap" for keys and "click" for the mouse;
// both map to Tap.
std::optional<PressAction> pressAction(const std::string& word, std::string_view tapWord,
                                       std::string& error) {
    if (word == "down") return PressAction::Down;
    if (word == "up") return PressAction::Up;
    if (word == tapWord) return PressAction::Tap;
    error = inQuotes(word) + " is not down, up or " + std::string(tapWord);
    return std::nullopt;
}

std::optional<ScriptAction> parseWait(const Words& a, std::string& error) {
    auto s = seconds(a[0], error);
    if (!s) return std::nullopt;
    return WaitCommand{*s};
}

std::optional<ScriptAction> parseFrames(const Words& a, std::string& error) {
    auto n = parseCount(a[0]);
    if (!n) {
        error = inQuotes(a[0]) + " is not a whole number >= 0";
        return std::nullopt;
    }
    return FramesCommand{*n};
}

std::optional<ScriptAction> parseKey(const Words& a, std::string& error) {
    auto action = pressAction(a[0], "tap", error);
    if (!action) return std::nullopt;
    auto key = engine::keyFromName(a[1]);
    // None can come back as a valid name but stands for no key, so it is refused like an unknown
    // one. The recorder leaves it out for the same reason.
    if (!key || *key == engine::KeyCode::None) {
        error = "unknown key name " + inQuotes(a[1]);
        return std::nullopt;
    }
    return KeyCommand{*action, *key};
}

// Two forms share this command, so the table allows the whole range of 2 to 4 arguments and the
// exact count of each form is checked here.
std::optional<ScriptAction> parseMouse(const Words& a, std::string& error) {
    if (a[0] == "move") {
        if (a.size() != 3) {
            error = "expected \"mouse move X Y\"";
            return std::nullopt;
        }
        auto x = coordinate(a[1], error);
        // Y is parsed only when X was good, so a bad X keeps its own message; testing y alone then
        // covers both.
        auto y = x ? coordinate(a[2], error) : std::nullopt;
        if (!y) return std::nullopt;
        return MouseMoveCommand{{*x, *y}};
    }
    auto action = pressAction(a[0], "click", error);
    if (!action) {
        // Replaces the message from pressAction(), which does not know that "move" is a choice
        // here.
        error = inQuotes(a[0]) + " is not move, down, up or click";
        return std::nullopt;
    }
    // Three arguments would be an X without a Y, which the table's range of 2 to 4 lets through.
    if (a.size() != 2 && a.size() != 4) {
        error = "expected \"mouse down|up|click left|right|middle [X Y]\"";
        return std::nullopt;
    }
    static const std::string_view buttons[] = {"left", "right", "middle"};
    auto button = std::find(std::begin(buttons), std::end(buttons), a[1]);
    if (button == std::end(buttons)) {
        error = inQuotes(a[1]) + " is not left, right or middle";
        return std::nullopt;
    }
    // The place in the table is the button number: left 0, right 1, middle 2. Reordering the names
    // would change which button a script presses.
    MouseButtonCommand command{*action, static_cast<int>(button - std::begin(buttons)), std::nullopt};
    if (a.size() == 4) {
        auto x = coordinate(a[2], error);
        auto y = x ? coordinate(a[3], error) : std::nullopt;
        if (!y) return std::nullopt;
        command.position = engine::Vector2{*x, *y};
    }
    return command;
}

std::optional<ScriptAction> parseScroll(const Words& a, std::string& error) {
    auto amount = coordinate(a[0], error);
    if (!amount) return std::nullopt;
    return ScrollCommand{*amount};
}

std::optional<ScriptAction> parseTouch(const Words& a, std::string& error) {
    static const std::pair<std::string_view, engine::TouchPhase> phases[] = {
        {"down", engine::TouchPhase::Began},
        {"move", engine::TouchPhase::Moved},
        {"up", engine::TouchPhase::Ended}};
    auto phase =
        std::find_if(std::begin(phases), std::end(phases), [&](const auto& p) { return p.first == a[0]; });
    if (phase == std::end(phases)) {
        error = inQuotes(a[0]) + " is not down, move or up";
        return std::nullopt;
    }
    // The recorder leaves out negative finger IDs because they are refused here.
    auto finger = parseCount(a[1]);
    if (!finger) {
        error = "the finger " + inQuotes(a[1]) + " is not a whole number >= 0";
        return std::nullopt;
    }
    auto x = coordinate(a[2], error);
    auto y = x ? coordinate(a[3], error) : std::nullopt;
    if (!y) return std::nullopt;
    return TouchCommand{phase->second, *finger, {*x, *y}};
}

std::optional<ScriptAction> parseType(const Words& a, std::string& error) {
    // The argument count does not catch this: "" is one word, though an empty one.
    if (a[0].empty()) {
        error = "the text must not be empty";
        return std::nullopt;
    }
    return TypeCommand{a[0]};
}

std::optional<std::string> optionalArgument(const Words& a) {
    return a.size() > 1 ? std::optional<std::string>(a[1]) : std::nullopt;
}

std::optional<ScriptAction> parsePress(const Words& a, std::string& error) {
    auto handler = memberName(a[0], "method", error);
    if (!handler) return std::nullopt;
    return PressCommand{*handler, optionalArgument(a)};
}

std::optional<ScriptAction> parseCall(const Words& a, std::string& error) {
    auto method = memberName(a[0], "method", error);
    if (!method) return std::nullopt;
    return CallCommand{*method, optionalArgument(a)};
}

std::optional<ScriptAction> parseSetStore(const Words& a, std::string& error) {
    auto value = storeValue(a[1], error);
    if (!value) return std::nullopt;
    return SetStoreCommand{a[0], *value};
}

std::optional<ScriptAction> parseExpectStore(const Words& a, std::string& error) {
    auto value = storeValue(a[1], error);
    if (!value) return std::nullopt;
    return ExpectStoreCommand{a[0], *value};
}

std::optional<ScriptAction> parseExpectLog(const Words& a, std::string& error) {
    if (a[0].empty()) {
        error = "the text must not be empty";
        return std::nullopt;
    }
    return ExpectLogCommand{a[0]};
}

std::optional<ScriptAction> parseExpectActive(const Words& a, std::string& error) {
    auto field = memberName(a[0], "field", error);
    if (!field) return std::nullopt;
    if (a[1] != "true" && a[1] != "false") {
        error = inQuotes(a[1]) + " is not true or false";
        return std::nullopt;
    }
    return ExpectActiveCommand{*field, a[1] == "true"};
}

// Refuses paths with an empty step: Menu/Play passes, while /Menu, Menu/ and Menu//Play do not.
bool isObjectPath(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.back() != '/' &&
           path.find("//") == std::string_view::npos;
}

// "Type.field" (one dot, no '/') as before, else "PATH.Type.field": type and field names hold no dots, so the
// last two dots split off the type and field, and the object path (whose names may hold dots) keeps the rest.
std::optional<ExpectFieldCommand> fieldTarget(const std::string& word, std::string& error) {
    std::size_t fieldDot = word.rfind('.');
    // The test for 0 keeps fieldDot - 1 from wrapping round to npos, which would search the whole
    // word and find the same dot again.
    std::size_t typeDot =
        fieldDot == std::string::npos || fieldDot == 0 ? std::string::npos : word.rfind('.', fieldDot - 1);
    // A slash alone is enough to make it the object form, so Root/Box.size, which has no type, is
    // refused instead of being read as a type named Root/Box.
    bool objectForm = typeDot != std::string::npos || word.find('/') != std::string::npos;
    std::size_t typeStart = objectForm ? typeDot + 1 : 0;
    // For Centre Box.Transform.position the dots are at 10 and 20, so typeStart is 11: object
    // Centre Box, type Transform, field position. In Timer.value there is no second dot, so
    // typeStart is 0 and the object stays unset.
    bool good = fieldDot != std::string::npos && fieldDot + 1 < word.size() &&
                (objectForm ? typeDot != std::string::npos && fieldDot > typeStart &&
                                  isObjectPath(std::string_view(word).substr(0, typeDot))
                            : fieldDot > 0);
    if (!good) {
        error = inQuotes(word) + " is not Type.field or PATH.Type.field";
        return std::nullopt;
    }
    ExpectFieldCommand command;
    command.field = {word.substr(typeStart, fieldDot - typeStart), word.substr(fieldDot + 1)};
    if (objectForm) command.object = word.substr(0, typeDot);
    return command;
}

std::optional<ScriptAction> parseExpectField(const Words& a, std::string& error) {
    auto command = fieldTarget(a[0], error);
    if (!command) return std::nullopt;
    std::size_t valueEnd = a.size();
    // Four words are the least that can hold a target, a value, "within" and its tolerance. With
    // fewer, "within" is taken as part of the value.
    if (a.size() >= 4 && a[a.size() - 2] == "within") {
        auto tolerance = parseFinite(a.back());
        if (!tolerance || *tolerance < 0) {
            error = "within: " + inQuotes(a.back()) + " is not a number >= 0";
            return std::nullopt;
        }
        command->within = *tolerance;
        valueEnd = a.size() - 2;
    }
    // A vector written with spaces spans several words: [1.37, 1, 0].
    for (std::size_t i = 1; i < valueEnd; ++i) command->expected += (i > 1 ? " " : "") + a[i];
    // Tried for each value, with or without a tolerance, since the two checks below depend on
    // whether it is a vector.
    command->vector = parseNumberVector(command->expected);
    // A tolerance means nothing for text or true/false, so the value has to be a number or a
    // vector.
    if (command->within && !command->vector && !parseFinite(command->expected)) {
        error = "within needs a number or a vector of numbers, found " + inQuotes(command->expected);
        return std::nullopt;
    }
    // The target is word 0, so a valueEnd above 2 means several value words. Those are accepted
    // for a vector; text with spaces has to be quoted to arrive as one word.
    if (valueEnd > 2 && !command->vector) {
        error = "expected one VALUE or a vector of numbers [x, y, ...], found " + inQuotes(command->expected);
        return std::nullopt;
    }
    return *command;
}

std::optional<ScriptAction> parseScreenshot(const Words& a, std::string& error) {
    // The length test refuses a bare ".png", which has the ending but no name. The ending is
    // case-sensitive, so shot.PNG is refused.
    if (a[0].size() <= 4 || !a[0].ends_with(".png")) {
        error = inQuotes(a[0]) + " is not a file name ending in .png";
        return std::nullopt;
    }
    return ScreenshotCommand{a[0]};
}

std::optional<ScriptAction> parseQuit(const Words&, std::string&) {
    return QuitCommand{};
}

const std::vector<Parser>& parsers() {
    // Built on the first call and then shared, so the iterators that parseInputScript() takes from
    // separate calls belong to the same table.
    static const std::vector<Parser> table = {
        {"wait", "wait SECONDS", 1, 1, parseWait},
        {"frames", "frames N", 1, 1, parseFrames},
        {"key", "key down|up|tap NAME", 2, 2, parseKey},
        {"mouse", "mouse move X Y | mouse down|up|click left|right|middle [X Y]", 2, 4, parseMouse},
        {"scroll", "scroll AMOUNT", 1, 1, parseScroll},
        {"touch", "touch down|move|up ID X Y", 4, 4, parseTouch},
        {"type", "type \"TEXT\"", 1, 1, parseType},
        {"press", "press Type.method [ARG]", 1, 2, parsePress},
        {"call", "call Type.method [ARG]", 1, 2, parseCall},
        {"set-store", "set-store KEY VALUE", 2, 2, parseSetStore},
        {"expect-store", "expect-store KEY VALUE", 2, 2, parseExpectStore},
        {"expect-log", "expect-log \"TEXT\"", 1, 1, parseExpectLog},
        {"expect-active", "expect-active Type.field true|false", 2, 2, parseExpectActive},
        {"expect-field", "expect-field Type.field|PATH.Type.field VALUE [within T]", 2, kAnyCount,
         parseExpectField},
        {"screenshot", "screenshot FILE.png", 1, 1, parseScreenshot},
        {"quit", "quit", 0, 0, parseQuit},
    };
    return table;
}

}  // namespace

// Stops at the first bad line, with `error` naming it, and returns no partial script. Empty text
// gives a script with no commands.
std::optional<InputScript> parseInputScript(std::string_view text, const std::string& file,
                                            std::string& error) {
    InputScript script{file, {}};
    int lineNumber = 0;
    std::size_t start = 0;
    // With <=, a final line break yields one more, empty line, which is skipped: for "quit\n"
    // start goes 0, 5, 6 and the loop ends, as 6 is past the size of 5.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so messages give the line number an
        // editor shows.
        ++lineNumber;
        auto failLine = [&](const std::string& message) {
            error = file + ":" + std::to_string(lineNumber) + ": " + message;
            return std::nullopt;
        };

        std::string wordError;
        auto words = splitWords(line, wordError);
        if (!words) return failLine(wordError);
        if (words->empty()) continue;
        const std::string& name = words->front();
        auto parser =
            std::find_if(parsers().begin(), parsers().end(), [&](const Parser& p) { return p.name == name; });
        if (parser == parsers().end()) return failLine("unknown command " + inQuotes(name));
        Words args(words->begin() + 1, words->end());
        // Has to come before the parse call below, as the parsers index their arguments without
        // checking how many there are.
        if (args.size() < parser->minArgs || args.size() > parser->maxArgs)
            return failLine(name + ": expected " + inQuotes(parser->form));
        std::string argError;
        auto action = parser->parse(args, argError);
        if (!action) return failLine(name + ": " + argError);
        // The line number and the command's text without its comment travel with the action, so a
        // later message can quote the script.
        script.commands.push_back({lineNumber, commandText(line), std::move(*action)});
    }
    return script;
}

}  // namespace app
