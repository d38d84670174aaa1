// The input recording: its header says how to replay, and its lines, played back as a script, give every
// frame the events the recorded frame took in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/frame_loop.hpp"
#include "app/input_recording.hpp"
#include "app/script_runner.hpp"
#include "engine/core/screen.hpp"
#include "engine/testing/world.hpp"

namespace app {
namespace {

using Event = engine::InputState::Event;
using Frames = std::vector<std::vector<Event>>;

// Checks input recordings by replaying them and by reading their text. The first test records the
// events each frame samples in one world, parses the result as a script and runs it in a second
// world whose observer collects events the same way; the two lists are then compared. The other
// tests look at the header and the lines written. describe() gives each event a line with frames
// counted from 1, so a failed comparison shows which event differs.
std::string describe(const Frames& frames) {
    std::ostringstream text;
    for (std::size_t f = 0; f < frames.size(); ++f)
        for (const Event& e : frames[f])
            text << "frame " << f + 1 << ": kind " << e.kind << " code " << e.code << " down " << e.down
                 << " at " << e.value.x << "," << e.value.y << " finger " << e.finger << " phase "
                 << static_cast<int>(e.phase) << " text " << e.text << "\n";
    return text.str();
}

Options headlessOptions() {
    Options options;
    options.headless = true;
    // Only a name for the recording here; the first test writes to a string stream.
    options.recordFile = "rec.script";
    return options;
}

TEST(InputRecording, ReplayingARecordingGivesEveryFrameTheSameEvents) {
    std::ostringstream out;
    Frames recorded;
    {
        // The block ends this world before the replaying one is made, so the two never exist
        // together.
        engine::testing::World world;
        InputRecording recording(out, headlessOptions(), 1.0 / 60, engine::Screen::width(),
                                 engine::Screen::height());
        world.input().setSampleObserver([&](const std::vector<Event>& events) {
            recorded.push_back(events);
            recording.frame(events, engine::Screen::width(), engine::Screen::height());
        });
        engine::InputState& input = world.input();
        // As the window's backend pushes them, in bottom-left pixels.
        input.pushKey(engine::KeyCode::W, true);
        input.pushMouseMove({100.25f, 300});
        input.pushMouseButton(0, true);
        // The input pushed above belongs to the first of these frames; the other two are idle and
        // must survive the replay as empty frames.
        world.frames(3);
        input.pushTouch(9, {10.5f, 700}, engine::TouchPhase::Began);
        input.pushScroll(-2.5f);
        input.pushMouseButton(2, true);
        world.frames(1);
        input.pushTouch(9, {11, 650.75f}, engine::TouchPhase::Moved);
        input.pushTouch(4, {0, 0}, engine::TouchPhase::Began);
        input.pushKey(engine::KeyCode::W, false);
        // Quotes, a backslash, a hash and a non-ASCII letter have to pass through the script's own
        // syntax unchanged.
        input.pushText("f\u00e9 \"1\" \\ #2");
        world.frames(1);
        input.pushTouch(9, {11, 650.75f}, engine::TouchPhase::Ended);
        input.pushMouseButton(0, false);
        input.pushMouseButton(2, false);
        world.frames(3);
        // Idle frames at the end are written only here, so this must come before the text is read.
        recording.finish();
    }
    std::string error;
    auto script = parseInputScript(out.str(), "rec.script", error);
    ASSERT_TRUE(script) << error << "\n" << out.str();

    engine::testing::World world;
    Frames replayed;
    world.input().setSampleObserver([&](const std::vector<Event>& events) { replayed.push_back(events); });
    FrameLoop loop(world.runtime(), {});
    ScriptResult result = ScriptRunner(*script, loop, world.input(), 0).run();
    EXPECT_EQ(result.outcome, ScriptOutcome::Finished) << result.failure;
    EXPECT_EQ(describe(replayed), describe(recorded)) << out.str();
    // describe() prints nothing for a frame without events, so the count is checked separately: 3
    // + 1 + 1 + 3 = 8.
    EXPECT_EQ(replayed.size(), 8u);
}

TEST(InputRecording, WritesTheReplayCommandThenEachFramesLinesAsTheyCome) {
    Options options = headlessOptions();
    options.scene = 1;
    options.seed = 42;
    // The space in the second key makes the header put quotes round that argument, as it must
    // round the file name below.
    options.storeValues = {{"Coins", 1500}, {"Odd key", -1}};
    options.recordFile = (std::filesystem::temp_directory_path() / "input recording test.script").string();
    std::ofstream out(*options.recordFile, std::ios::trunc);
    auto onDisk = [&] {
        // Opens the file anew while the recording still holds it open, so it sees only what has
        // already been flushed.
        std::ifstream in(*options.recordFile);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    InputRecording recording(out, options, 0.02, 640, 480);
    std::string header = onDisk();
    EXPECT_NE(
        header.find("\n#   drivingschool --scene 1 --fixed-step 0.02 --width 640 --height 480 --seed 42 "
                    "--set Coins=1500 --set 'Odd key=-1' --script '" +
                    *options.recordFile + "'\n"),
        std::string::npos)
        << header;
    EXPECT_EQ(header.find("real time"), std::string::npos);

    recording.frame({}, 640, 480);
    recording.frame({}, 640, 480);
    Event pad{Event::PadButton, 0, true, {}, 0, engine::TouchPhase::Began};
    Event key{Event::Key, static_cast<int>(engine::KeyCode::Space), true, {}, 0, engine::TouchPhase::Began};
    Event composing{Event::Composition, 0, false, {}, 0, engine::TouchPhase::Began, "k"};
    // The controller event comes twice in this frame but its note must appear once. The two idle
    // frames before it are gathered into a single line, frames 2.
    recording.frame({pad, key, pad, composing}, 640, 480);
    EXPECT_EQ(onDisk().substr(header.size()),
              "frames 2\n"
              "# frame 3: game-controller input is not recorded (scripts have no command for it); the replay "
              "differs\n"
              "key down Space\n"
              "# frame 3: what an input method composes is not recorded, only the text it commits\n")
        << "written, and on disk, as soon as the frame has sampled it";
    // The event measures y from the bottom and the script from the top: on a screen 600 high, 80
    // becomes 520.
    Event move{Event::Move, 0, false, {5, 80}, 0, engine::TouchPhase::Began};
    // Another controller event, which must not repeat the note; the new size gets its own.
    recording.frame({pad, move}, 800, 600);
    recording.frame({}, 800, 600);
    recording.finish();
    // A frames line follows the input it applies to: frames 1 completes frame 3, and the last
    // frames 2 covers frame 4 with its mouse move and the idle frame 5, so 2 + 1 + 2 makes the 5
    // in the closing line.
    EXPECT_EQ(
        onDisk().substr(header.size()),
        "frames 2\n"
        "# frame 3: game-controller input is not recorded (scripts have no command for it); the replay "
        "differs\n"
        "key down Space\n"
        "# frame 3: what an input method composes is not recorded, only the text it commits\n"
        "frames 1\n"
        "# frame 4: the screen is now 800x600 (it was 640x480); a replay keeps its first size, so positions "
        "from here on are off\n"
        "mouse move 5 520\n"
        "frames 2\n"
        "# the run ended after 5 frames\n");
    // Closed first because some platforms refuse to delete an open file.
    out.close();
    std::filesystem::remove(*options.recordFile);
}

TEST(InputRecording, ARunOnRealTimeSaysHowToRecordOneThatReplays) {
    std::ostringstream out;
    Options options;
    // A step of 0 means the run has no fixed step. The header then suggests 1/60, written with
    // enough digits to read back as the same double.
    InputRecording recording(out, options, 0, 1280, 720);
    EXPECT_NE(out.str().find("--fixed-step 0.016666666666666666 --width 1280"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("# This run went on real time"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(
                  "Record with\n# --fixed-step 0.016666666666666666 for a recording that replays exactly"),
              std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace app
