// Input-script parsing: every command's form, and errors that name the file and line.
#include <gtest/gtest.h>

#include <random>

#include "app/input_script.hpp"

namespace app {
namespace {

// Feeds script text to parseInputScript and checks the two results it can give: a list of commands
// or one error string. parseGood serves the tests that expect success and hands the script back,
// and as<T> then opens one command's action variant. The error test calls the parser directly and
// compares the entire message, while the last test feeds it randomly damaged copies of a good
// script. Each of them passes the name t.script, which the messages repeat in front of the line
// number.
InputScript parseGood(const std::string& text) {
    std::string error;
    // A refused script leaves the optional empty and its reason in error, which the EXPECT below
    // prints.
    auto script = parseInputScript(text, "t.script", error);
    EXPECT_TRUE(script) << error;
    // EXPECT does not end the test, so a refused script comes back as an empty one rather than
    // through an empty optional. Tests that index commands must therefore ASSERT the size first.
    return script.value_or(InputScript{});
}

// Reads a command's action as a T. If the variant holds another type, the failure names the script
// line and text, and a default T is returned so that the calling test can go on comparing. T must
// be default constructible for that.
template <class T>
const T& as(const ScriptCommand& c) {
    // Static because the function returns a reference: each T has one fallback object that
    // outlives the call.
    static const T none{};
    const T* action = std::get_if<T>(&c.action);
    EXPECT_NE(action, nullptr) << "line " << c.line << ": " << c.text;
    return action ? *action : none;
}

TEST(InputScript, ReadsEveryCommandKeepingLineNumbersAndText) {
    InputScript s = parseGood(
        "# a comment line\n"
        "\n"
        "wait 1.5   # trailing comment\n"
        "frames 3\n"
        "key tap Space\n"
        "key down LeftShift\n"
        "mouse move 10 20.5\n"
        "mouse click right 5 6\n"
        "mouse up left\n"
        "scroll -2\n"
        "press Menu.OnStart\n"
        "call Garage.SelectCar 2\n"
        "call Hud.Say \"a \\\"quoted\\\" # not a comment\"\n"
        "set-store Coins 1500\n"
        "expect-store Coins -7\n"
        "expect-log \"scene \\\"Menu\\\" started\"\n"
        "expect-active Menu.panel false\n"
        "expect-field Hud.coins \"1 500\"\r\n"
        "screenshot menu.png\n"
        "quit");
    // The checks below index up to 17, so a shorter list has to end the test here.
    ASSERT_EQ(s.commands.size(), 18u);
    EXPECT_EQ(s.file, "t.script");
    EXPECT_EQ(s.commands[0].line, 3);
    // The kept text stops before the trailing comment and the blanks in front of it.
    EXPECT_EQ(s.commands[0].text, "wait 1.5");
    EXPECT_DOUBLE_EQ(as<WaitCommand>(s.commands[0]).seconds, 1.5);
    EXPECT_EQ(as<FramesCommand>(s.commands[1]).count, 3);
    EXPECT_EQ(as<KeyCommand>(s.commands[2]).action, PressAction::Tap);
    EXPECT_EQ(as<KeyCommand>(s.commands[2]).key, engine::KeyCode::Space);
    EXPECT_EQ(as<KeyCommand>(s.commands[3]).action, PressAction::Down);
    EXPECT_EQ(as<KeyCommand>(s.commands[3]).key, engine::KeyCode::LeftShift);
    EXPECT_EQ(as<MouseMoveCommand>(s.commands[4]).position, (engine::Vector2{10, 20.5f}));
    const auto& click = as<MouseButtonCommand>(s.commands[5]);
    // A mouse "click" becomes the same PressAction::Tap as a key "tap"; there is no separate click
    // action.
    EXPECT_EQ(click.action, PressAction::Tap);
    EXPECT_EQ(click.button, 1);
    EXPECT_EQ(click.position, (engine::Vector2{5, 6}));
    // A button command without coordinates keeps an empty position, which stays distinct from a
    // click at 0, 0.
    EXPECT_EQ(as<MouseButtonCommand>(s.commands[6]).position, std::nullopt);
    EXPECT_EQ(as<MouseButtonCommand>(s.commands[6]).action, PressAction::Up);
    EXPECT_FLOAT_EQ(as<ScrollCommand>(s.commands[7]).amount, -2);
    EXPECT_EQ(as<PressCommand>(s.commands[8]).handler.type, "Menu");
    EXPECT_EQ(as<PressCommand>(s.commands[8]).handler.member, "OnStart");
    EXPECT_EQ(as<PressCommand>(s.commands[8]).argument, std::nullopt);
    EXPECT_EQ(as<CallCommand>(s.commands[9]).method.member, "SelectCar");
    // Arguments stay strings at this stage. The parser does not know the method's parameter type,
    // so 2 is not turned into a number here.
    EXPECT_EQ(as<CallCommand>(s.commands[9]).argument, "2");
    // The argument loses its outer quotes and backslashes, and the # inside the quotes does not
    // start a comment. The command's text, checked next, keeps the quotes and backslashes as they
    // were written.
    EXPECT_EQ(as<CallCommand>(s.commands[10]).argument, "a \"quoted\" # not a comment");
    EXPECT_EQ(s.commands[10].text, "call Hud.Say \"a \\\"quoted\\\" # not a comment\"");
    EXPECT_EQ(as<SetStoreCommand>(s.commands[11]).value, 1500);
    EXPECT_EQ(as<ExpectStoreCommand>(s.commands[12]).key, "Coins");
    EXPECT_EQ(as<ExpectStoreCommand>(s.commands[12]).value, -7);
    EXPECT_EQ(as<ExpectLogCommand>(s.commands[13]).text, "scene \"Menu\" started");
    EXPECT_FALSE(as<ExpectActiveCommand>(s.commands[14]).active);
    EXPECT_EQ(as<ExpectActiveCommand>(s.commands[14]).field.member, "panel");
    EXPECT_EQ(as<ExpectFieldCommand>(s.commands[15]).expected, "1 500");
    // This script line ends in \r\n; the carriage return must not end up in the command's text.
    EXPECT_EQ(s.commands[15].text, "expect-field Hud.coins \"1 500\"");
    EXPECT_EQ(as<ScreenshotCommand>(s.commands[16]).file, "menu.png");
    EXPECT_EQ(s.commands[17].line, 20);
    // Called only for the check inside as<T>: the variant must hold a QuitCommand, and there is no
    // value to compare.
    as<QuitCommand>(s.commands[17]);
}

// Touch words map to phases: down to Began, move to Moved, up to Ended. The typed text goes
// through the same quoting as other arguments, so its # survives.
TEST(InputScript, ReadsTouchesTypedTextAndTheMiddleButton) {
    InputScript s = parseGood(
        "touch down 0 10 20\n"
        "touch move 3 11.5 -2\n"
        "touch up 9007199254740993 0 0\n"
        "mouse down middle 4 5\n"
        "type \"a \\\"b\\\" # c\"\n");
    ASSERT_EQ(s.commands.size(), 5u);
    EXPECT_EQ(as<TouchCommand>(s.commands[0]).phase, engine::TouchPhase::Began);
    EXPECT_EQ(as<TouchCommand>(s.commands[0]).finger, 0);
    EXPECT_EQ(as<TouchCommand>(s.commands[0]).position, (engine::Vector2{10, 20}));
    EXPECT_EQ(as<TouchCommand>(s.commands[1]).phase, engine::TouchPhase::Moved);
    EXPECT_EQ(as<TouchCommand>(s.commands[1]).position, (engine::Vector2{11.5f, -2}));
    EXPECT_EQ(as<TouchCommand>(s.commands[2]).phase, engine::TouchPhase::Ended);
    // This is 2^53 + 1, which a double cannot hold (it would round to ...992). The check fails if
    // finger ids are ever read through floating point or a 32-bit integer.
    EXPECT_EQ(as<TouchCommand>(s.commands[2]).finger, 9007199254740993);
    EXPECT_EQ(as<MouseButtonCommand>(s.commands[3]).button, 2);
    EXPECT_EQ(as<TypeCommand>(s.commands[4]).text, "a \"b\" # c");
}

TEST(InputScript, ExpectFieldTakesATypeOrAnObjectPathAndVectors) {
    // One row per way of writing the target and the value. An empty object means that the line
    // named only Type.field. within has a default so that rows without a tolerance can leave it
    // out.
    struct Case {
        std::string line;
        std::optional<std::string> object;
        std::string type, field, expected;
        std::optional<std::vector<double>> vector;
        std::optional<double> within = std::nullopt;
    };
    // The rows agree with splitting the target from its right end: the last part is the field, the
    // one before it the type, and the rest the object path. Hud.coins.total gives object Hud, type
    // coins, field total, and "v1.2 Box" keeps its own dot. An unquoted bracket list of numbers
    // fills vector as well as expected, which keeps the spacing as written; a quoted "[a, b]"
    // remains plain text.
    const Case cases[] = {
        {"expect-field Hud.coins 5", std::nullopt, "Hud", "coins", "5", std::nullopt},
        {"expect-field Hud.coins.total 5", "Hud", "coins", "total", "5", std::nullopt},
        {"expect-field \"Centre Box\".Transform.position [1.37, 1, 0]", "Centre Box", "Transform", "position",
         "[1.37, 1, 0]", std::vector<double>{1.37, 1, 0}},
        {"expect-field \"Centre Box.Transform.position\" [1,-2e-3]", "Centre Box", "Transform", "position",
         "[1,-2e-3]", std::vector<double>{1, -0.002}},
        {"expect-field \"v1.2 Box\".Transform.localScale [ 2 ,2, 2 ]", "v1.2 Box", "Transform", "localScale",
         "[ 2 ,2, 2 ]", std::vector<double>{2, 2, 2}},
        {"expect-field Canvas/Options/Title.Text.text \"Options\"", "Canvas/Options/Title", "Text", "text",
         "Options", std::nullopt},
        {"expect-field \"Canvas/Load Demo\".Button.interactable true", "Canvas/Load Demo", "Button",
         "interactable", "true", std::nullopt},
        {"expect-field Hud.names \"[a, b]\"", std::nullopt, "Hud", "names", "[a, b]", std::nullopt},
        {"expect-field Hud.slot [7]", std::nullopt, "Hud", "slot", "[7]", std::vector<double>{7}},
        {"expect-field Car.Transform.position [4.6, 0.6, 4] within 1", "Car", "Transform", "position",
         "[4.6, 0.6, 4]", std::vector<double>{4.6, 0.6, 4}, 1.0},
        {"expect-field Hud.speed 12 within 0.5", std::nullopt, "Hud", "speed", "12", std::nullopt, 0.5},
    };
    for (const Case& c : cases) {
        InputScript s = parseGood(c.line);
        ASSERT_EQ(s.commands.size(), 1u) << c.line;
        const auto& e = as<ExpectFieldCommand>(s.commands[0]);
        EXPECT_EQ(e.object, c.object) << c.line;
        EXPECT_EQ(e.field.type, c.type) << c.line;
        EXPECT_EQ(e.field.member, c.field) << c.line;
        EXPECT_EQ(e.expected, c.expected) << c.line;
        // Exact comparison works because the parsed text and the C++ literal are expected to give
        // the same double, as with -2e-3 and -0.002.
        EXPECT_EQ(e.vector, c.vector) << c.line;
        EXPECT_EQ(e.within, c.within) << c.line;
    }
}

// A script without commands is a success, not an error. Blank lines, an indented comment and a
// line holding just a tab count as nothing.
TEST(InputScript, EmptyTextIsAnEmptyScript) {
    EXPECT_TRUE(parseGood("").commands.empty());
    EXPECT_TRUE(parseGood("\n  # nothing\n\t\n").commands.empty());
}

// Each row gives a whole message, so a change of wording in the parser has to be repeated here.
// Messages about a command's arguments name the command after the line number; those about broken
// quoting do not.
TEST(InputScript, ErrorsNameFileLineAndWhatIsWrong) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"wait 1\njump 3", "t.script:2: unknown command \"jump\""},
        {"Wait 1", "t.script:1: unknown command \"Wait\""},
        {"wait", "t.script:1: wait: expected \"wait SECONDS\""},
        {"wait 1 2", "t.script:1: wait: expected \"wait SECONDS\""},
        {"wait -1", "t.script:1: wait: \"-1\" is not a number of seconds >= 0"},
        {"wait 1s", "t.script:1: wait: \"1s\" is not a number of seconds >= 0"},
        {"frames 2.5", "t.script:1: frames: \"2.5\" is not a whole number >= 0"},
        {"\n\nkey tap Spacebar", "t.script:3: key: unknown key name \"Spacebar\""},
        {"key tap None", "t.script:1: key: unknown key name \"None\""},
        {"key press A", "t.script:1: key: \"press\" is not down, up or tap"},
        {"key tap", "t.script:1: key: expected \"key down|up|tap NAME\""},
        {"mouse click",
         "t.script:1: mouse: expected \"mouse move X Y | mouse down|up|click left|right|middle [X Y]\""},
        {"mouse move 1", "t.script:1: mouse: expected \"mouse move X Y\""},
        {"mouse move 1 y", "t.script:1: mouse: \"y\" is not a number"},
        {"mouse click centre", "t.script:1: mouse: \"centre\" is not left, right or middle"},
        {"mouse click left 1", "t.script:1: mouse: expected \"mouse down|up|click left|right|middle [X Y]\""},
        {"mouse drag left", "t.script:1: mouse: \"drag\" is not move, down, up or click"},
        {"scroll up", "t.script:1: scroll: \"up\" is not a number"},
        {"call Garage", "t.script:1: call: \"Garage\" is not Type.method"},
        {"press .OnStart", "t.script:1: press: \".OnStart\" is not Type.method"},
        {"call A.b 1 2", "t.script:1: call: expected \"call Type.method [ARG]\""},
        {"set-store Coins lots",
         "t.script:1: set-store: \"lots\" is not a whole number in -2147483648..2147483647"},
        {"expect-store Coins 2147483648",
         "t.script:1: expect-store: \"2147483648\" is not a whole number in -2147483648..2147483647"},
        {"expect-log \"\"", "t.script:1: expect-log: the text must not be empty"},
        {"expect-log \"never closed", "t.script:1: unterminated quote"},
        {"expect-log \"a\"b",
         "t.script:1: a closing quote must be followed by a space (or by . as in \"NAME\".Type.field)"},
        {"expect-log a\"b\"", "t.script:1: a quote must start a word"},
        {"expect-active Menu.panel yes", "t.script:1: expect-active: \"yes\" is not true or false"},
        {"expect-field Hud",
         "t.script:1: expect-field: expected \"expect-field Type.field|PATH.Type.field VALUE [within T]\""},
        {"expect-field Hud 1", "t.script:1: expect-field: \"Hud\" is not Type.field or PATH.Type.field"},
        {"expect-field Canvas/Hud.coins 1",
         "t.script:1: expect-field: \"Canvas/Hud.coins\" is not Type.field or PATH.Type.field"},
        {"expect-field Box..x 1",
         "t.script:1: expect-field: \"Box..x\" is not Type.field or PATH.Type.field"},
        {"expect-field Canvas//Box.T.x 1",
         "t.script:1: expect-field: \"Canvas//Box.T.x\" is not Type.field or PATH.Type.field"},
        {"expect-field /Box.T.x 1",
         "t.script:1: expect-field: \"/Box.T.x\" is not Type.field or PATH.Type.field"},
        {"expect-field Box.T. 1",
         "t.script:1: expect-field: \"Box.T.\" is not Type.field or PATH.Type.field"},
        {"expect-field Box.T.x [1, 2] 3",
         "t.script:1: expect-field: expected one VALUE or a vector of numbers [x, y, ...], found \"[1, 2] "
         "3\""},
        {"expect-field Box.T.x 1 within -1", "t.script:1: expect-field: within: \"-1\" is not a number >= 0"},
        {"expect-field Hud.name Ann within 1",
         "t.script:1: expect-field: within needs a number or a vector of numbers, found \"Ann\""},
        {"expect-field Box.T.x [1, y]",
         "t.script:1: expect-field: expected one VALUE or a vector of numbers [x, y, ...], found \"[1, y]\""},
        {"expect-field \"Box\".T.x\"1\"", "t.script:1: a quote must start a word"},
        {"touch press 0 1 2", "t.script:1: touch: \"press\" is not down, move or up"},
        {"touch down -1 1 2", "t.script:1: touch: the finger \"-1\" is not a whole number >= 0"},
        {"touch down 0.5 1 2", "t.script:1: touch: the finger \"0.5\" is not a whole number >= 0"},
        {"touch move 0 1 y", "t.script:1: touch: \"y\" is not a number"},
        {"touch up 0 1", "t.script:1: touch: expected \"touch down|move|up ID X Y\""},
        {"type \"\"", "t.script:1: type: the text must not be empty"},
        {"type a b", "t.script:1: type: expected \"type \"TEXT\"\""},
        {"screenshot shot.jpg", "t.script:1: screenshot: \"shot.jpg\" is not a file name ending in .png"},
        {"quit now", "t.script:1: quit: expected \"quit\""},
    };
    for (const Case& c : cases) {
        // A new string for each row, so a message left by the row before cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(parseInputScript(c.text, "t.script", error)) << c.text;
        EXPECT_EQ(error, c.error) << "for: " << c.text;
    }
}

// Either result is accepted for a damaged script. What the test demands is that the parser returns
// at all, and that a refusal starts with the file name.
TEST(InputScript, MutatedScriptsParseOrAreRefusedWithALineNumber) {
    // The seed mixes quotes, escapes, a comment, a signed number, a path and a vector, so that
    // small edits land in many different parts of the parser.
    const std::string seed =
        "wait 0.5\nkey tap Space # go\nmouse click left 10 20\ncall Hud.Say \"a \\\"b\\\" #\"\n"
        "expect-field Hud.coins \"1 500\"\nexpect-store Coins -7\nscreenshot a.png\nquit\n"
        "touch move 2 10.5 3\nexpect-field \"A.b c/D\".T.f [1, -2.5, 3]\n";
    // Shows that the undamaged seed parses; otherwise the rounds might exercise little more than
    // one early refusal.
    parseGood(seed);
    // Characters with a meaning in the syntax, plus NUL, DEL and a byte that is not valid UTF-8.
    // The braces list single chars, so no terminator is added and sizeof gives the number of
    // entries, 17.
    const char alphabet[] = {' ', '"', '\\', '#', '\n', '\r', '.',    '-',   '1',
                             'e', 'x', '/',  '[', ',',  '\0', '\x7f', '\xff'};
    // A fixed seed repeats the same edits on each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        // Each round starts again from the seed, so damage does not pile up beyond that round's
        // one to four edits.
        std::string text = seed;
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
            // The + 1 lets an insertion append at the very end. That position holds no character,
            // which is why erasing and overwriting first check at < text.size().
            std::size_t at = random() % (text.size() + 1);
            char c = alphabet[random() % sizeof alphabet];
            switch (random() % 3) {
                case 0:
                    text.insert(at, 1, c);
                    break;
                case 1:
                    if (at < text.size()) text.erase(at, 1);
                    break;
                default:
                    if (at < text.size()) text[at] = c;
                    break;
            }
        }
        std::string error;
        auto script = parseInputScript(text, "t.script", error);
        if (!script) {
            // Edits can add or remove newlines, so the expected line number is not known here and
            // just the file name is compared.
            EXPECT_TRUE(error.starts_with("t.script:")) << error;
        }
    }
}

}  // namespace
}  // namespace app
