// Whole-process start to the first frame drawn offscreen: spawns `drivingschool --offscreen --frames 1` on a
// one-camera, one-cube scene and times it until the process has exited. Budget: 250 ms.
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
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kBudgetMs = 250;
double gWorstMs = -1;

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
int runOnce(const Sandbox& box, const std::vector<std::string>& environment) {
    const std::string data = (box.root / "data").string();
    std::vector<std::string> words = {DRIVINGSCHOOL_PATH, "--offscreen", "--frames",   "1",
                                      "--scene",          "Startup",     "--data-dir", data};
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

void BM_StartToFirstOffscreenFrame(benchmark::State& state) {
    Sandbox box;
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("DS_ASSETS_DIR=", 0) != 0) environment.push_back(entry);
    }
    environment.push_back("DS_ASSETS_DIR=" + (box.root / "assets").string());
    environment.push_back("SDL_AUDIODRIVER=dummy");

    if (int code = runOnce(box, environment); code != 0) {
        state.SkipWithError(("drivingschool exited with " + std::to_string(code)).c_str());
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int code = runOnce(box, environment);
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000);
        worst = std::max(worst, ms);
        if (code != 0) {
            state.SkipWithError(("drivingschool exited with " + std::to_string(code)).c_str());
            return;
        }
    }
    state.counters["worst_ms"] = worst;
    gWorstMs = worst;
}
BENCHMARK(BM_StartToFirstOffscreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gWorstMs < 0) {
        std::printf("start to first offscreen frame: not measured (the game did not run)\n");
        return 1;
    }
    std::printf(
        "start to first offscreen frame, whole process: worst of 20 runs %.1f ms (budget %.0f ms): %s\n",
        gWorstMs, kBudgetMs, gWorstMs <= kBudgetMs ? "within budget" : "OVER BUDGET");
    return gWorstMs <= kBudgetMs ? 0 : 1;
}
