// Process start to the first frame drawn offscreen: spawns `drivingschool --offscreen --frames 1` on a
// one-camera, one-cube scene, and on the real menu scene (with the dummy audio driver, and with the audio
// devices probed as a player's start would), and times it until the game says its frame limit was reached
// (the first frame is drawn and presented), and until the process has exited (its teardown too).
// Budget: 150 ms to the first frame, each case.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_figures.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMs = 150;
constexpr const char* kFirstFrameLine = "[info] run ended after 1 frames";

// The worst of a case's runs, to its first frame and to its exit, and the median to the first frame (what a
// player typically waits); negative when it did not run.
struct StartFigures {
    double firstFrameMs = -1, exitMs = -1, medianFirstFrameMs = -1;
};
StartFigures gCube, gMenu, gMenuProbedAudio;

enum class Audio { Dummy, Probed };

constexpr const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1, -5],
   "components": [{"type": "Camera"}]},
  {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
  {"name": "Cube", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer",
                                                               "materials": [{"shader": "Standard", "color": "#ff8000"}]}]}
]})";

struct Sandbox {
    fs::path root = fs::temp_directory_path() / ("ds_startup_" + std::to_string(getpid()));
    Sandbox() {
        fs::create_directories(root / "assets" / "scenes");
        fs::create_directories(root / "data");
        std::ofstream(root / "assets" / "scenes" / "Startup.json") << kScene;
    }
    ~Sandbox() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

struct Run {
    int code = -1;  // the exit code; -1 when it could not be started
    double firstFrameMs = -1, exitMs = -1;
};

// Runs the game once, reading its log as it goes for the line that follows the first frame.
Run runOnce(const Sandbox& box, const std::vector<std::string>& environment, const std::string& scene) {
    const std::string data = (box.root / "data").string();
    std::vector<std::string> words = {DRIVINGSCHOOL_PATH, "--offscreen", "--frames",   "1",
                                      "--scene",          scene,         "--data-dir", data};
    std::vector<char*> argv, envp;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environment;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    Run run;
    int log[2];
    if (pipe(log) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, log[1], 2);
    posix_spawn_file_actions_addclose(&actions, log[0]);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    auto since = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(log[1]);
    if (spawned != 0) {
        close(log[0]);
        return run;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(log[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
        if (run.firstFrameMs < 0 && text.find(kFirstFrameLine) != std::string::npos)
            run.firstFrameMs = since();
    }
    close(log[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return run;
    run.exitMs = since();
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (run.code == 0 && run.firstFrameMs < 0) run.code = -1;
    return run;
}

// Times 20 runs of `scene` from the assets in `assets`; returns their figures, or negative ones after
// reporting a failure. A probed start leaves the audio driver to SDL, which tries the machine's sound servers
// and devices.
StartFigures timeRuns(benchmark::State& state, const Sandbox& box, const fs::path& assets,
                      const std::string& scene, Audio audio = Audio::Dummy) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("DS_ASSETS_DIR=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("DS_ASSETS_DIR=" + assets.string());
    if (audio == Audio::Dummy) environment.push_back("SDL_AUDIODRIVER=dummy");

    auto failed = [&](int code) {
        state.SkipWithError(("drivingschool exited with " + std::to_string(code) +
                             (code == 0 ? "" : " or never reported its first frame"))
                                .c_str());
        return StartFigures{};
    };
    if (Run run = runOnce(box, environment, scene); run.code != 0) return failed(run.code);
    StartFigures worst{0, 0};
    std::vector<double> firstFrames;
    for (auto _ : state) {
        Run run = runOnce(box, environment, scene);
        if (run.code != 0) return failed(run.code);
        state.SetIterationTime(run.firstFrameMs / 1000);
        firstFrames.push_back(run.firstFrameMs);
        worst.firstFrameMs = std::max(worst.firstFrameMs, run.firstFrameMs);
        worst.exitMs = std::max(worst.exitMs, run.exitMs);
    }
    worst.medianFirstFrameMs = bench::median(firstFrames);
    state.counters["worst_first_frame_ms"] = worst.firstFrameMs;
    state.counters["worst_exit_ms"] = worst.exitMs;
    return worst;
}

void BM_StartToFirstOffscreenFrame(benchmark::State& state) {
    Sandbox box;
    gCube = timeRuns(state, box, box.root / "assets", "Startup");
}
BENCHMARK(BM_StartToFirstOffscreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The menu with everything it loads: its panels, the generated pictures and sounds, the preview car.
void BM_MenuToFirstOffscreenFrame(benchmark::State& state) {
    Sandbox box;
    gMenu = timeRuns(state, box, DS_BENCH_ASSETS_DIR, "Menu");
}
BENCHMARK(BM_MenuToFirstOffscreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MenuToFirstOffscreenFrameProbedAudio(benchmark::State& state) {
    Sandbox box;
    gMenuProbedAudio = timeRuns(state, box, DS_BENCH_ASSETS_DIR, "Menu", Audio::Probed);
}
BENCHMARK(BM_MenuToFirstOffscreenFrameProbedAudio)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bool ok = true;
    for (auto [what, worst] : {std::pair{"one-cube scene", gCube}, std::pair{"menu scene", gMenu},
                               std::pair{"menu scene, audio devices probed", gMenuProbedAudio}}) {
        if (worst.firstFrameMs < 0) {
            std::printf("start to first offscreen frame, %s: not measured (the game did not run)\n", what);
            ok = false;
            continue;
        }
        const bool within = worst.firstFrameMs <= kBudgetMs;
        std::printf(
            "start to first offscreen frame, %s: worst of 20 runs %.1f ms (budget %.0f ms): %s; median %.1f "
            "ms; "
            "to the process's exit %.1f ms\n",
            what, worst.firstFrameMs, kBudgetMs, within ? "within budget" : "OVER BUDGET",
            worst.medianFirstFrameMs, worst.exitMs);
        ok = ok && within;
    }
    return ok ? 0 : 1;
}
