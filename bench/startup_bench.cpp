// Whole-process start to the first frame drawn offscreen: spawns `drivingschool --offscreen --frames 1` on a
// one-camera, one-cube scene, and on the real menu scene (with the dummy audio driver, and with the audio
// devices probed as a player's start would), and times it until the process has exited. Budget: 250 ms each.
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

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMs = 250;
double gWorstMs = -1;
double gMenuWorstMs = -1;
double gMenuProbedAudioWorstMs = -1;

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

// Runs the game once; returns its exit code, or -1 when it could not be started.
int runOnce(const Sandbox& box, const std::vector<std::string>& environment, const std::string& scene) {
    const std::string data = (box.root / "data").string();
    std::vector<std::string> words = {DRIVINGSCHOOL_PATH, "--offscreen", "--frames",   "1",
                                      "--scene",          scene,         "--data-dir", data};
    std::vector<char*> argv, envp;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = environment;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Times 20 runs of `scene` from the assets in `assets`; returns the worst, or -1 after reporting a failure.
// A probed start leaves the audio driver to SDL, which tries the machine's sound servers and devices.
double timeRuns(benchmark::State& state, const Sandbox& box, const fs::path& assets, const std::string& scene,
                Audio audio = Audio::Dummy) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("DS_ASSETS_DIR=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("DS_ASSETS_DIR=" + assets.string());
    if (audio == Audio::Dummy) environment.push_back("SDL_AUDIODRIVER=dummy");

    if (int code = runOnce(box, environment, scene); code != 0) {
        state.SkipWithError(("drivingschool exited with " + std::to_string(code)).c_str());
        return -1;
    }
    double worst = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int code = runOnce(box, environment, scene);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        worst = std::max(worst, ms);
        if (code != 0) {
            state.SkipWithError(("drivingschool exited with " + std::to_string(code)).c_str());
            return -1;
        }
    }
    state.counters["worst_ms"] = worst;
    return worst;
}

void BM_StartToFirstOffscreenFrame(benchmark::State& state) {
    Sandbox box;
    gWorstMs = timeRuns(state, box, box.root / "assets", "Startup");
}
BENCHMARK(BM_StartToFirstOffscreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The menu with everything it loads: its panels, the generated pictures and sounds, the preview car.
void BM_MenuToFirstOffscreenFrame(benchmark::State& state) {
    Sandbox box;
    gMenuWorstMs = timeRuns(state, box, DS_BENCH_ASSETS_DIR, "Menu");
}
BENCHMARK(BM_MenuToFirstOffscreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MenuToFirstOffscreenFrameProbedAudio(benchmark::State& state) {
    Sandbox box;
    gMenuProbedAudioWorstMs = timeRuns(state, box, DS_BENCH_ASSETS_DIR, "Menu", Audio::Probed);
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
    for (auto [what, worst] : {std::pair{"one-cube scene", gWorstMs}, std::pair{"menu scene", gMenuWorstMs},
                               std::pair{"menu scene, audio devices probed", gMenuProbedAudioWorstMs}}) {
        if (worst < 0) {
            std::printf("start to first offscreen frame, %s: not measured (the game did not run)\n", what);
            ok = false;
            continue;
        }
        std::printf(
            "start to first offscreen frame, %s, whole process: worst of 20 runs %.1f ms (budget %.0f ms): "
            "%s\n",
            what, worst, kBudgetMs, worst <= kBudgetMs ? "within budget" : "OVER BUDGET");
        ok = ok && worst <= kBudgetMs;
    }
    return ok ? 0 : 1;
}
