// The script runner against a headless test world: calls, expectations and their messages, expect-log
// ordering, input frame semantics, and how limits, quit and hooks end a script.
#include <gtest/gtest.h>

#include "app/frame_loop.hpp"
#include "app/script_runner.hpp"
#include "engine/core/log.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/testing/world.hpp"

namespace app {
namespace {

using engine::Input;
using engine::KeyCode;

// Records what input each frame saw, and gives scripts fields and methods of every argument kind.
struct Probe : engine::Behaviour {
    // The starting values of count, speed, on and label are quoted as "found" in the expected
    // failure messages, so changing one means changing those rows.
    int count = 0;
    float speed = 1.5f;
    bool on = false;
    std::string label = "Go";
    engine::Ref<engine::GameObject> panel;
    // Stays empty on purpose and is not registered as a field. Poke goes through it to provoke an
    // error inside a called method.
    engine::Ref<engine::GameObject> missing;
    engine::Vector3 aim{1.37f, 1, 0};
    // Gets one entry per update, an empty string when nothing happened, so its length also tells
    // how many frames ran.
    std::vector<std::string> seen;
    engine::Vector2 mouse;
    // Holds the latest frame's touches alone, whereas typed keeps growing over the whole test.
    std::vector<engine::Touch> touches;
    std::string typed;

    void update() override {
        std::string frame;
        // Joins the names with single spaces, giving for example "space-down space-held" for the
        // frame of a key press.
        auto note = [&](bool happened, const char* what) {
            if (happened) frame += frame.empty() ? what : std::string(" ") + what;
        };
        // The order of these calls fixes the order of the words that the tests compare.
        note(Input::getKeyDown(KeyCode::Space), "space-down");
        note(Input::getKey(KeyCode::Space), "space-held");
        note(Input::getKeyUp(KeyCode::Space), "space-up");
        note(Input::getMouseButtonDown(0), "left-down");
        note(Input::getMouseButton(0), "left-held");
        note(Input::getMouseButtonUp(0), "left-up");
        seen.push_back(frame);
        mouse = Input::mousePosition();
        typed += Input::typedText();
        touches.clear();
        for (int i = 0; i < Input::touchCount(); ++i) touches.push_back(Input::getTouch(i));
    }

    void Add(int n) { count += n; }
    void SetSpeed(float s) { speed = s; }
    void Switch(bool value) { on = value; }
    // Also writes the text to the log, which gives expect-log something to find.
    void Say(std::string text) {
        label = text;
        engine::log::info(text);
    }
    void Reset() { count = 0; }
    void Poke() { missing->setActive(true); }

    // These names are what a script can reach. Members left out, such as seen and touches, are
    // read by the tests directly.
    static void describe(engine::TypeInfo<Probe>& t) {
        t.field("count", &Probe::count)
            .field("speed", &Probe::speed)
            .field("on", &Probe::on)
            .field("label", &Probe::label)
            .field("panel", &Probe::panel)
            .field("aim", &Probe::aim)
            .method("Add", &Probe::Add)
            .method("SetSpeed", &Probe::SetSpeed)
            .method("Switch", &Probe::Switch)
            .method("Say", &Probe::Say)
            .method("Reset", &Probe::Reset)
            .method("Poke", &Probe::Poke);
    }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name has to be in the registry before scripts refer to Probe by it.
        engine::TypeRegistry::instance().add<Probe>("Probe");
        auto& holder = world.create("Holder");
        // Panel sits under Holder so that tests can tell its own active flag and position from
        // what it inherits.
        panel = &world.create("Panel", &holder.transform());
        probe = &world.create("Probe").addComponent<Probe>();
        probe->panel = panel;
        world.store().setInt("Coins", 1500);
    }

    // Parses and runs one script on the fixture's world. Each call builds a new FrameLoop, so
    // limits and framesRun start over, but the world, the queued input and the probe's values
    // carry on from the previous call. Several tests depend on that by splitting a sequence over
    // calls.
    ScriptResult play(const std::string& text, RunLimits limits = {}, ScriptHooks hooks = {}) {
        std::string error;
        auto script = parseInputScript(text, "t.script", error);
        EXPECT_TRUE(script) << error;
        if (!script) return {ScriptOutcome::Failed, 0, error};
        // Kept in the fixture rather than as a local so that tests can read framesRun and
        // stopReason after the run.
        loop.emplace(world.runtime(), limits);
        ScriptRunner runner(*script, *loop, world.input(), logStart, std::move(hooks));
        return runner.run();
    }

    engine::testing::World world;
    // Taken when the fixture is built, so lines logged by earlier tests are not searched.
    std::size_t logStart = engine::log::lineCount();
    std::optional<FrameLoop> loop;
    engine::Ref<engine::GameObject> panel;
    Probe* probe = nullptr;
};

// The method's parameter decides the conversion, so the quoted "4" still works as an int and the
// count becomes 3 + 4 = 7. Numbers are compared with a tolerance, which lets 7.0000001 match 7,
// and an object field is compared by the object's name.
TEST_F(ScriptRunnerTest, CallsMethodsWithEachArgumentKindAndChecksFields) {
    ScriptResult r = play(
        "call Probe.Add 3\n"
        "call Probe.Add \"4\"\n"
        "call Probe.SetSpeed 2.25\n"
        "call Probe.Switch true\n"
        "call Probe.Say \"two words\"\n"
        "expect-field Probe.count 7\n"
        "expect-field Probe.count 7.0000001\n"
        "expect-field Probe.speed 2.25\n"
        "expect-field Probe.on true\n"
        "expect-field Probe.label \"two words\"\n"
        "expect-field Probe.panel Panel\n"
        "set-store Coins 9\n"
        "expect-store Coins 9\n"
        "call Probe.Reset\n"
        "expect-field Probe.count 0\n");
    EXPECT_EQ(r.outcome, ScriptOutcome::Finished) << r.failure;
    EXPECT_EQ(world.store().getInt("Coins"), 9);
    EXPECT_EQ(world.runtime().clock().frameCount, 0) << "none of these commands advances time";
}

TEST_F(ScriptRunnerTest, NumbersCompareWithinARelativeOrAbsoluteTolerance) {
    // For large values the tolerance grows with the number: at 100000 a difference of 5 passes and
    // 20 does not.
    probe->speed = 100000;
    EXPECT_EQ(play("expect-field Probe.speed 100005").outcome, ScriptOutcome::Finished);
    EXPECT_EQ(play("expect-field Probe.speed 100020").outcome, ScriptOutcome::Failed);
    // At zero a relative tolerance would allow nothing, so a small absolute one applies: 0.00005
    // passes and 0.0002 fails.
    probe->speed = 0;
    EXPECT_EQ(play("expect-field Probe.speed 0.00005").outcome, ScriptOutcome::Finished);
    EXPECT_EQ(play("expect-field Probe.speed 0.0002").outcome, ScriptOutcome::Failed);
    // "within T" is an absolute tolerance for values a run reaches only roughly.
    probe->speed = 12;
    // The difference is 0.4 here and 0.6 in the next check, on either side of the 0.5 allowed.
    EXPECT_EQ(play("expect-field Probe.speed 12.4 within 0.5").outcome, ScriptOutcome::Finished);
    EXPECT_EQ(play("expect-field Probe.speed 11.4 within 0.5").failure,
              "t.script:1: expect-field Probe.speed 11.4 within 0.5: expected 11.4 within 0.5, found 12");
    probe->aim = {1.37f, 1, 0};
    // Each component is compared on its own and the bound is inclusive: the differences are 0.37,
    // 0.5 and 0.5. In the next line the last one becomes 0.6, and that alone fails the vector.
    EXPECT_EQ(play("expect-field Probe.Probe.aim [1, 1.5, 0.5] within 0.5").outcome, ScriptOutcome::Finished);
    EXPECT_EQ(play("expect-field Probe.Probe.aim [1, 1.5, 0.6] within 0.5").outcome, ScriptOutcome::Failed);
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineTheCommandAndBothValues) {
    struct Case {
        std::string command;
        std::string failure;
    };
    // The rows share one probe, so none may change count. 1e60 is a valid number but beyond the
    // range of a float, so it is refused as an argument. play passes no hooks here, which is why
    // press and screenshot answer that they are not available; those two messages give just the
    // command word, not the full command.
    const Case cases[] = {
        {"expect-store Coins 7", "expect-store Coins 7: expected 7, found 1500"},
        {"expect-field Probe.count 4", "expect-field Probe.count 4: expected 4, found 0"},
        {"expect-field Probe.speed 1.6", "expect-field Probe.speed 1.6: expected 1.6, found 1.5"},
        {"expect-field Probe.on true", "expect-field Probe.on true: expected true, found false"},
        {"expect-field Probe.label Stop", "expect-field Probe.label Stop: expected \"Stop\", found \"Go\""},
        {"expect-field Probe.nope 1", "expect-field Probe.nope 1: Probe has no field \"nope\""},
        {"expect-field Nope.count 1", "expect-field Nope.count 1: no component type \"Nope\" is registered"},
        {"expect-active Probe.panel false", "expect-active Probe.panel false: expected false, found true"},
        {"expect-active Probe.count true",
         "expect-active Probe.count true: expected true, found no object (the field is empty, its object was "
         "destroyed, or it holds no reference)"},
        {"expect-log \"never said\"",
         "expect-log \"never said\": expected a log line containing \"never said\" since the previous "
         "expect-log, found none"},
        {"call Nope.Add 1", "call Nope.Add 1: no component type \"Nope\" is registered"},
        {"call Probe.Nope", "call Probe.Nope: Probe has no registered method \"Nope\""},
        {"call Probe.Add", "call Probe.Add: Add takes an int argument"},
        {"call Probe.Add x", "call Probe.Add x: Add takes an int argument, not \"x\""},
        {"call Probe.SetSpeed 1e60",
         "call Probe.SetSpeed 1e60: SetSpeed takes a float argument, not \"1e60\""},
        {"call Probe.Switch yes", "call Probe.Switch yes: Switch takes a bool argument, not \"yes\""},
        {"call Probe.Reset 1", "call Probe.Reset 1: Reset takes no argument"},
        {"call Probe.Poke", "call Probe.Poke: Probe.Poke stopped with an error (see the log)"},
        {"press Probe.Add 1", "press: not available in this build"},
        {"screenshot menu.png", "screenshot: not available in this build"},
    };
    for (const Case& c : cases) {
        ScriptResult r = play("frames 1\n" + c.command + "\ncall Probe.Add 100\n");
        EXPECT_EQ(r.outcome, ScriptOutcome::Failed) << c.command;
        EXPECT_EQ(r.line, 2);
        EXPECT_EQ(r.failure, "t.script:2: " + c.failure);
        EXPECT_EQ(probe->count, 0) << "the run stops at the failed line: " << c.command;
    }
}

TEST_F(ScriptRunnerTest, ExpectFieldReadsAnyObjectByPathAndComparesVectorsPerComponent) {
    // Panel's local position (1, 2, 3) under Holder at (10, 0, 0) gives the world position (11, 2,
    // 3). The script expects 11.00005, which the default tolerance accepts.
    panel->transform().setLocalPosition({1, 2, 3});
    panel->transform().parent()->setLocalPosition({10, 0, 0});
    // With Holder inactive, the path lookups below show that a named object is found even when it
    // is switched off.
    panel->transform().parent()->gameObject().setActive(false);
    // A dot in the object's name must not be taken for the separator before the type.
    auto& dotted = world.create("v1.2 Probe").addComponent<Probe>();
    dotted.count = 4;
    dotted.gameObject().transform().setLocalScale({2, 2, 2});
    // The script reads rotation as three Euler angles in degrees, so this must come back as [0,
    // 90, 0].
    dotted.gameObject().transform().setLocalEulerAngles({0, 90, 0});
    ScriptResult r = play(
        "expect-field Holder/Panel.Transform.localPosition [1, 2, 3]\n"
        "expect-field Holder/Panel.Transform.position [11.00005, 2, 3]\n"
        "expect-field \"Holder\".Transform.position [10,0,0]\n"
        "expect-field \"v1.2 Probe\".Probe.count 4\n"
        "expect-field \"v1.2 Probe.Transform.lossyScale\" [2, 2, 2]\n"
        "expect-field \"v1.2 Probe\".Transform.rotation [0, 90, 0]\n"
        "expect-field Probe.Probe.aim [1.37, 1, 0]\n"
        "expect-field Probe.aim \"(1.37, 1, 0)\"\n"
        "expect-field Transform.localScale [1, 1, 1]\n");
    EXPECT_EQ(r.outcome, ScriptOutcome::Finished) << r.failure;

    struct Case {
        std::string command;
        std::string failure;
    };
    // A vector must match in length as well as in value, and a single number is not a vector of
    // one. Path errors name the step that failed: with Panl misspelt, Holder was found and is
    // reported as lacking that child. 1.001 against 1 is already outside the default tolerance.
    const Case cases[] = {
        {"expect-field Probe.Probe.aim [1.37, 1.001, 0]", "expected [1.37, 1.001, 0], found [1.37, 1, 0]"},
        {"expect-field Probe.Probe.aim [1.37, 1]", "expected [1.37, 1], found [1.37, 1, 0]"},
        {"expect-field Probe.Probe.count [4]", "expected [4], found 0"},
        {"expect-field Holder/Panl.Transform.position [0, 0, 0]", "\"Holder\" has no child \"Panl\""},
        {"expect-field Holdr/Panel.Transform.position [0, 0, 0]", "scene \"\" has no root object \"Holdr\""},
        {"expect-field Holder/Panel.Probe.count 0", "\"Holder/Panel\" has no Probe"},
        {"expect-field Probe.Probe.nope 0", "Probe has no field \"nope\""},
        {"expect-field Probe.Transform.place 0", "Transform has no field \"place\""},
        {"expect-field Probe.Nope.count 0", "no component type \"Nope\" is registered"},
    };
    for (const Case& c : cases) {
        r = play(c.command);
        EXPECT_EQ(r.failure, "t.script:1: " + c.command + ": " + c.failure);
    }
}

TEST_F(ScriptRunnerTest, TouchesQueueForTheNextFrameInTopLeftPixels) {
    // Scripts count y from the top of the screen and Input from the bottom, so a script's y of 20
    // arrives as height - 20.
    const float height = static_cast<float>(engine::Screen::height());
    play("touch down 4 10 20\nframes 1");
    ASSERT_EQ(probe->touches.size(), 1u);
    EXPECT_EQ(probe->touches[0].fingerId, 4);
    EXPECT_EQ(probe->touches[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(probe->touches[0].position, (engine::Vector2{10, height - 20}));

    // No frame runs in this call, so the probe still holds the touches of its previous update.
    play("touch move 4 11 21\ntouch down 7 30 40");
    EXPECT_EQ(probe->touches[0].phase, engine::TouchPhase::Began) << "queued until the next frame";
    play("frames 1");
    ASSERT_EQ(probe->touches.size(), 2u);
    EXPECT_EQ(probe->touches[0].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(probe->touches[0].position, (engine::Vector2{11, height - 21}));
    EXPECT_EQ(probe->touches[1].fingerId, 7);
    EXPECT_EQ(probe->touches[1].phase, engine::TouchPhase::Began);

    // A lifted finger is seen once more, as Ended, and is gone in the frame after. Finger 7 had no
    // command this time and so reports Stationary.
    play("touch up 4 11 21\nframes 1");
    ASSERT_EQ(probe->touches.size(), 2u);
    EXPECT_EQ(probe->touches[0].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(probe->touches[1].phase, engine::TouchPhase::Stationary);
    play("frames 1");
    ASSERT_EQ(probe->touches.size(), 1u);
    EXPECT_EQ(probe->touches[0].fingerId, 7);
    // Four frames ran in all. The fourth is empty although finger 7 is still down, so the button
    // does not pass on to the remaining finger.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"left-down left-held", "left-held", "left-up", ""}))
        << "the first finger holds the primary button until it lifts";
}

TEST_F(ScriptRunnerTest, TypedTextReachesTheNextFrame) {
    // Two type commands before one frame are joined in order. The text includes a letter outside
    // ASCII and escaped quotes.
    play("type \"h\u00e9 \\\"x\\\"\"\ntype !");
    EXPECT_EQ(probe->typed, "");
    // The second frame shows that typed text is delivered once; a repeat would be appended to
    // typed.
    play("frames 1\nframes 1");
    EXPECT_EQ(probe->typed, "h\u00e9 \"x\"!");
}

TEST_F(ScriptRunnerTest, CommandsAddressTheFirstLiveComponentInCreationOrder) {
    // The oldest probe is switched off, so commands must pass over it and pick Second, which was
    // created before Third.
    probe->gameObject().setActive(false);
    auto& second = world.create("Second").addComponent<Probe>();
    auto& third = world.create("Third").addComponent<Probe>();
    EXPECT_EQ(play("call Probe.Add 5\nexpect-field Probe.count 5").outcome, ScriptOutcome::Finished);
    EXPECT_EQ(probe->count, 0);
    EXPECT_EQ(second.count, 5);
    EXPECT_EQ(third.count, 0);

    // One is destroyed as a component and the other through its object. What remains is the
    // inactive first probe, which does not count as live.
    world.runtime().destroyImmediate(second);
    world.runtime().destroyImmediate(third.gameObject());
    ScriptResult r = play("call Probe.Add 1");
    EXPECT_EQ(r.failure, "t.script:1: call Probe.Add 1: no live Probe in scene \"\"");
}

TEST_F(ScriptRunnerTest, ExpectActiveReadsWhatAPlayerSees) {
    EXPECT_EQ(play("expect-active Probe.panel true").outcome, ScriptOutcome::Finished);
    panel->transform().parent()->gameObject().setActive(false);
    // Panel's own flag is still set, so the false that the script expects can come only from its
    // parent.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(play("expect-active Probe.panel false").outcome, ScriptOutcome::Finished)
        << "an active object under an inactive parent is not shown";
}

TEST_F(ScriptRunnerTest, EachExpectLogSearchesOnlyAfterThePreviousMatch) {
    const std::string said = "call Probe.Say alpha\ncall Probe.Say beta\n";
    EXPECT_EQ(play(said + "expect-log alpha\nexpect-log beta").outcome, ScriptOutcome::Finished);
    // Moves the start past what the previous play logged; otherwise its lines could satisfy the
    // next script.
    logStart = engine::log::lineCount();
    // Matching beta moves the search past alpha, which was logged earlier, so the second
    // expectation finds nothing.
    ScriptResult r = play(said + "expect-log beta\nexpect-log alpha");
    EXPECT_EQ(r.outcome, ScriptOutcome::Failed);
    EXPECT_EQ(r.line, 4);
    logStart = engine::log::lineCount();
    EXPECT_EQ(play(said + "expect-log alpha\nexpect-log alpha").line, 4) << "one line matches one expect-log";
    logStart = engine::log::lineCount();
    // A part of a line is enough to match: "ph" uses up the alpha line, and the later "alphabet"
    // then satisfies alpha.
    EXPECT_EQ(play(said + "expect-log ph\ncall Probe.Say alphabet\nexpect-log alpha").outcome,
              ScriptOutcome::Finished);
}

TEST_F(ScriptRunnerTest, TapPressesForOneFrameAndTheNextFrameSeesTheRelease) {
    // The tap runs a frame itself, so "frames 2" leads to three entries: the press, the release
    // and an empty one.
    EXPECT_EQ(play("key tap Space\nframes 2").outcome, ScriptOutcome::Finished);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"space-down space-held", "space-up", ""}));
}

TEST_F(ScriptRunnerTest, DownAndUpHoldAcrossFramesUntilReleased) {
    // Unlike tap, down and up run no frame of their own. The 2 + 1 frames asked for give exactly
    // three entries.
    EXPECT_EQ(play("key down Space\nframes 2\nkey up Space\nframes 1").outcome, ScriptOutcome::Finished);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"space-down space-held", "space-held", "space-up"}));
}

TEST_F(ScriptRunnerTest, ClickMovesFirstInTopLeftPixels) {
    // The click runs one frame with the button down and the added frame sees the release. The
    // pointer has moved before the press, with y flipped to height - 20.
    EXPECT_EQ(play("mouse click left 10 20\nframes 1").outcome, ScriptOutcome::Finished);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"left-down left-held", "left-up"}));
    EXPECT_EQ(probe->mouse, (engine::Vector2{10, static_cast<float>(engine::Screen::height()) - 20}));
}

TEST_F(ScriptRunnerTest, WaitRunsWholeFixedStepsOfUnscaledTime) {
    engine::Time::setTimeScale(0);
    // At 60 steps a second the waits take 60, 30 and 0 frames, 90 together. They are measured in
    // unscaled time; with a time scale of 0, a wait on scaled time would never end.
    EXPECT_EQ(play("wait 1\nwait 0.5\nwait 0").outcome, ScriptOutcome::Finished);
    EXPECT_EQ(loop->framesRun(), 90);
    EXPECT_EQ(world.runtime().clock().time, 0) << "scaled time stood still";
}

TEST_F(ScriptRunnerTest, ALimitStopsTheScriptOnlyWhenAFrameBeyondItIsNeeded) {
    ScriptResult r = play("wait 1\nexpect-store Coins 99\n", {.frames = 30});
    EXPECT_EQ(r.outcome, ScriptOutcome::Stopped);
    EXPECT_EQ(r.line, 1);
    EXPECT_EQ(loop->framesRun(), 30);
    EXPECT_EQ(loop->stopReason(), "the frame limit of 30 was reached");

    r = play("wait 1\nexpect-store Coins 99\n", {.frames = 60});
    EXPECT_EQ(r.outcome, ScriptOutcome::Failed) << "the wait fits the limit, so the expectation is checked";

    // A limit in seconds works the same way: 1.0 s allows 60 of the 100 frames.
    r = play("frames 100\n", {.seconds = 1.0});
    EXPECT_EQ(r.outcome, ScriptOutcome::Stopped);
    EXPECT_EQ(loop->framesRun(), 60);
}

TEST_F(ScriptRunnerTest, TheGameQuittingStopsTheScriptAtItsNextFrame) {
    world.runtime().requestQuit();
    ScriptResult r = play("call Probe.Add 1\nframes 5\ncall Probe.Add 1");
    EXPECT_EQ(r.outcome, ScriptOutcome::Stopped);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(loop->framesRun(), 0);
    EXPECT_EQ(loop->stopReason(), "the game quit");
    EXPECT_EQ(probe->count, 1);
}

TEST_F(ScriptRunnerTest, QuitEndsTheScript) {
    // Quit is an outcome of its own, apart from Finished, and the call after it must not run.
    ScriptResult r = play("call Probe.Add 1\nquit\ncall Probe.Add 1");
    EXPECT_EQ(r.outcome, ScriptOutcome::Quit);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(probe->count, 1);
}

TEST_F(ScriptRunnerTest, HooksSupplyPressAndScreenshot) {
    ScriptHooks hooks;
    std::vector<std::string> calls;
    // The hook receives the parsed command and the loop, and its answer decides the result: an
    // empty string means success, and other text becomes the failure message after the command.
    hooks.press = [&](const PressCommand& c, FrameLoop& frames, engine::ScriptedInput&) {
        calls.push_back(c.handler.type + "." + c.handler.member + "(" + c.argument.value_or("") + ")");
        // The hook steps the loop itself. Two presses make the two frames counted at the end, and
        // the screenshot adds none.
        frames.step();
        return c.handler.member == "Missing" ? std::string("no active control is bound to Probe.Missing")
                                             : "";
    };
    hooks.screenshot = [&](const ScreenshotCommand& c) {
        calls.push_back(c.file);
        return std::string();
    };
    ScriptResult r = play("press Probe.Add 2\nscreenshot a.png\npress Probe.Missing", {}, hooks);
    EXPECT_EQ(calls, (std::vector<std::string>{"Probe.Add(2)", "a.png", "Probe.Missing()"}));
    EXPECT_EQ(r.failure, "t.script:3: press Probe.Missing: no active control is bound to Probe.Missing");
    EXPECT_EQ(loop->framesRun(), 2);
}

}  // namespace
}  // namespace app
