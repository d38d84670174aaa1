// Setting up and running one game: everything is made in the order the first frame needs it and torn down
// with the running scene first, while the store and input its components may touch still exist.
#include "app/game.hpp"

#include <algorithm>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>

#include "app/engine_services.hpp"
#include "app/exit_codes.hpp"
#include "app/frame_loop.hpp"
#include "app/input_recording.hpp"
#include "app/input_script.hpp"
#include "app/press_control.hpp"
#include "app/register_types.hpp"
#include "app/scene_announcer.hpp"
#include "app/script_runner.hpp"
#include "app/video.hpp"
#include "engine/assets/asset_paths.hpp"
#include "engine/assets/scene_file.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/screen.hpp"
#include "engine/core/worker_launch.hpp"
#include "engine/input/input_state.hpp"
#include "engine/platform/screenshot_files.hpp"
#include "engine/platform/user_paths.hpp"
#include "engine/render/texture.hpp"
#include "engine/store/settings_store.hpp"

namespace app {
namespace {

constexpr const char* kNoDisplay = "drivingschool: no display found; run with --offscreen, or under xvfb-run";
constexpr double kDefaultFixedStep = 1.0 / 60.0;

// How long each frame lasts; 0 for real time. A window runs on real time; headless and offscreen runs, which
// nobody watches, on the fixed step.
double frameStep(const Options& options) {
    bool watched = !options.headless && !options.offscreen;
    return options.fixedStep.value_or(watched ? 0.0 : kDefaultFixedStep);
}

// The runtime with the store and input the first scene needs. The runtime's context owns them, so they go
// after the running scene, which its components may still touch on the way out.
class Session {
public:
    explicit Session(const Options& options) {
        engine::EngineContext& context = runtime_.context();
        engine::SettingsStore& store = context.adopt(engine::openSettingsStore(
            (options.dataDir ? *options.dataDir : engine::defaultDataDirectory()) / "settings.db",
            options.storeSyncFull ? engine::StoreSync::Full : engine::StoreSync::Normal));
        for (const StoreValue& v : options.storeValues) store.setInt(v.key, v.value);
        runtime_.scenes().setBuildList(buildList());
        runtime_.scenes().setReader(engine::readSceneFile);
        input_ = &context.emplace<engine::InputState>();
        context.emplace<SceneAnnouncer>();
        engine::Clock& clock = runtime_.clock();
        clock.fixedStep = static_cast<float>(frameStep(options));
        // A fixed step asked for on the command line is taken as given, not cut to the long-frame cap.
        clock.maximumDeltaTime = std::max(clock.maximumDeltaTime, clock.fixedStep);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    engine::Runtime& runtime() { return runtime_; }
    engine::InputState& input() { return *input_; }

private:
    engine::Runtime runtime_;
    engine::InputState* input_ = nullptr;
};

// Hands each frame's input, as the frame samples it, to the --record file, and ends the recording with the
// run.
class RecordingScope {
public:
    RecordingScope(std::ostream& out, engine::InputState& input, const Options& options)
        : input_(input),
          recording_(out, options, frameStep(options), engine::Screen::width(), engine::Screen::height()) {
        if (frameStep(options) == 0)
            engine::log::warning(
                "--record: the window runs on real time, so the recording will not replay "
                "exactly; record with --fixed-step for that");
        input_.setSampleObserver([this](const std::vector<engine::InputState::Event>& events) {
            recording_.frame(events, engine::Screen::width(), engine::Screen::height());
        });
    }
    ~RecordingScope() {
        input_.setSampleObserver({});
        recording_.finish();
    }
    RecordingScope(const RecordingScope&) = delete;
    RecordingScope& operator=(const RecordingScope&) = delete;

private:
    engine::InputState& input_;
    InputRecording recording_;
};

// Closes the --log file however the run ends.
struct LogFileScope {
    ~LogFileScope() { engine::log::closeFile(); }
};

std::optional<InputScript> readScript(const std::string& file) {
    std::string error;
    auto text = engine::readTextFile(file, error);
    if (!text) {
        std::cerr << "drivingschool: --script: cannot read \"" << engine::log::excerpt(file)
                  << "\": " << error << '\n';
        return std::nullopt;
    }
    auto script = parseInputScript(*text, file, error);
    if (!script) std::cerr << error << '\n';
    return script;
}

// The file named on the command line is the user's own choice of place, so it is written as given.
std::string writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return "the picture could not be encoded";
    // Writing into a FIFO would wait for a reader forever; a directory or device is no picture file.
    if (std::string kind = engine::notRegularFile(path); !kind.empty())
        return "\"" + engine::log::excerpt(path) + "\" is " + kind;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot open \"" + engine::log::excerpt(path) + "\" for writing";
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return out ? "" : "cannot write \"" + engine::log::excerpt(path) + "\"";
}

std::string framesRun(const FrameLoop& loop) {
    return "run ended after " + std::to_string(loop.framesRun()) + " frames: ";
}

int runScript(const InputScript& script, FrameLoop& loop, engine::InputState& input, ScriptHooks hooks) {
    // The first expect-log searches the whole run's log, scene loading included.
    ScriptRunner runner(script, loop, input, 0, std::move(hooks));
    ScriptResult result = runner.run();
    std::string at = " at " + script.file + ":" + std::to_string(result.line);
    switch (result.outcome) {
        case ScriptOutcome::Finished:
            engine::log::info(framesRun(loop) + "the script ended");
            break;
        case ScriptOutcome::Quit:
            engine::log::info(framesRun(loop) + "the script quit" + at);
            break;
        case ScriptOutcome::Stopped:
            engine::log::info(framesRun(loop) + loop.stopReason() + at);
            break;
        case ScriptOutcome::Failed:
            std::cerr << result.failure << '\n';
            engine::log::info(framesRun(loop) + "a script command failed" + at);
            return kExitExpectationFailed;
    }
    return kExitDone;
}

// Reads the scene `choice` names on a worker, as the scene manager's own reader would; no future for a build
// index outside the list, which the scene manager then refuses with its own message.
std::future<std::unique_ptr<engine::PreparedScene>> readInBackground(
    const std::variant<int, std::string>& choice) {
    std::string name;
    int index = -1;
    if (const int* wanted = std::get_if<int>(&choice)) {
        if (*wanted < 0 || *wanted >= static_cast<int>(buildList().size())) return {};
        index = *wanted;
        name = buildList()[static_cast<std::size_t>(index)];
    } else {
        name = std::get<std::string>(choice);
        auto found = std::find(buildList().begin(), buildList().end(), name);
        if (found != buildList().end()) index = static_cast<int>(found - buildList().begin());
    }
    return std::async(engine::kWorkerLaunch, engine::readSceneFile, name, index);
}

}  // namespace

const std::vector<std::string>& buildList() {
    static const std::vector<std::string> scenes = {"Menu", "GamePlay"};
    return scenes;
}

int runGame(const Options& options) {
    LogFileScope logFileScope;
    // Opened first so the file holds the whole run, the store's own messages included.
    std::string logError;
    if (options.logFile && !engine::log::openFile(*options.logFile, logError)) {
        std::cerr << "drivingschool: --log: cannot open \"" << engine::log::excerpt(*options.logFile)
                  << "\": " << logError << '\n';
        return kExitBadCommandLine;
    }
    std::ofstream recordFile;
    if (options.recordFile) {
        if (std::string kind = engine::notRegularFile(*options.recordFile); !kind.empty()) {
            std::cerr << "drivingschool: --record: \"" << engine::log::excerpt(*options.recordFile)
                      << "\" is " << kind << '\n';
            return kExitBadCommandLine;
        }
        recordFile.open(*options.recordFile, std::ios::trunc);
        if (!recordFile) {
            std::cerr << "drivingschool: --record: cannot open \"" << *options.recordFile
                      << "\" for writing\n";
            return kExitBadCommandLine;
        }
    }
    std::optional<InputScript> script;
    if (options.scriptFile) {
        script = readScript(*options.scriptFile);
        if (!script) return kExitBadCommandLine;
    }

    registerAllTypes();
    // The first scene's file is read, and the pictures it names decoded, while the window and its GL context
    // open (tens of milliseconds spent in the driver). The asset root is settled here, before the worker
    // asks for it.
    (void)engine::Assets::root();
    std::future<std::unique_ptr<engine::PreparedScene>> firstScene = readInBackground(options.scene);

    // Before the store or a scene exist, so a run with no display stops without touching them.
    std::string videoError;
    engine::WindowStatus videoStatus = engine::WindowStatus::Open;
    std::unique_ptr<Video> video =
        Video::open({options.headless,
                     options.offscreen,
                     options.width,
                     options.height,
                     {.shadows = options.shadows, .msaaSamples = options.msaa},
                     options.screenshotFile.has_value() || options.scriptFile.has_value()},
                    videoError, videoStatus);
    if (!video) {
        if (videoStatus == engine::WindowStatus::NoDisplay)
            std::cerr << kNoDisplay << '\n';
        else
            std::cerr << "drivingschool: no OpenGL 3.3 core context (" << videoError
                      << "); run with --headless\n";
        return kExitNoDisplay;
    }
    if (options.seed) engine::Random::seed(*options.seed);
    Session session(options);
    engine::Runtime& runtime = session.runtime();
    // Declared after the session, so the systems leave its runtime before it goes.
    Video::Attachment attached = video->attach(runtime, session.input());
    installEngineServices(runtime.context(), options.headless,
                          options.dataDir ? *options.dataDir : engine::defaultDataDirectory());
    std::optional<RecordingScope> recording;
    if (recordFile.is_open()) recording.emplace(recordFile, session.input(), options);
    auto scene =
        firstScene.valid()
            ? firstScene.get()->build()
            : std::visit([&](const auto& choice) { return runtime.scenes().loadNow(choice); }, options.scene);
    // The loader has already logged which file, object and field did not load.
    if (!scene) return kExitSceneFailed;
    runtime.setScene(std::move(scene));

    FrameLoop loop(runtime, {options.frames, options.seconds});
    int code = kExitDone;
    if (script) {
        const std::filesystem::path shots =
            engine::screenshotsDirectory(options.dataDir ? *options.dataDir : engine::defaultDataDirectory());
        ScriptHooks hooks;
        hooks.press = pressControl;
        hooks.screenshot = [&](const ScreenshotCommand& c) -> std::string {
            std::string error;
            auto frame = video->lastFrame(error);
            if (!frame) return error;
            std::vector<std::uint8_t> png = frame->encodeToPNG();
            if (png.empty()) return "the picture could not be encoded";
            engine::SavedFile saved = engine::saveNewFile(shots, engine::screenshotFileName(c.file), png);
            if (!saved.ok) return saved.error;
            engine::log::info("screenshot written to " + saved.path.string());
            return "";
        };
        code = runScript(*script, loop, session.input(), std::move(hooks));
    } else {
        // With no limit this runs until the game quits.
        while (loop.step()) {
        }
        engine::log::info(framesRun(loop) + loop.stopReason());
    }
    if (options.screenshotFile) {
        std::string error;
        auto frame = video->lastFrame(error);
        if (frame) error = writeFile(*options.screenshotFile, frame->encodeToPNG());
        if (!error.empty()) {
            std::cerr << "drivingschool: --screenshot: " << error << '\n';
            if (code == kExitDone) code = kExitBadCommandLine;
        }
    }
    return code;
}

}  // namespace app
