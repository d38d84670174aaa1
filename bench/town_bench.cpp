// Frames per second of the real gameplay scene in the open world, drawn by the GL renderer offscreen at
// 1280x720 with every system the game installs: the town prefab, its 20 AI cars driving, the chase camera
// behind the player car, the HUD, shadows, fog and 4x multisampling. Budget: 60 fps on two cores.
// Each frame is split into the engine's update (behaviours, physics, traffic), the render and UI
// submission (the driver's vertex work runs on this thread too) and presenting, where the thread waits
// for the rasteriser's threads to finish the frame two back.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/engine_services.hpp"
#include "app/register_types.hpp"
#include "bench/bench_figures.hpp"
#include "engine/assets/asset_paths.hpp"
#include "engine/core/frame_system.hpp"
#include "engine/core/random.hpp"
#include "engine/core/screen.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "engine/testing/world.hpp"
#include "gameplay/car_ai.hpp"

namespace {

using namespace engine;

constexpr int kRepetitions = 5;
constexpr int kFramesPerRepetition = 60;
// The first frames compile the programs and upload every mesh and picture: start-up, not a frame.
constexpr int kWarmUpFrames = 30;
constexpr double kBudgetTwoCores = 60;

double gMedianFps = 0;

struct Clocks {
    double wall = 0, thread = 0;
    static Clocks now() {
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
                    .count(),
                static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) * 1e-6};
    }
    Clocks operator-(const Clocks& o) const { return {wall - o.wall, thread - o.thread}; }
    Clocks& operator+=(const Clocks& o) {
        wall += o.wall, thread += o.thread;
        return *this;
    }
};

// Milliseconds of CPU the whole process (every rasteriser thread included) has used.
double processCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec * 1e-3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Added before the render system, so its render step marks the end of the update and its present step the
// end of the submission.
class PhaseMarks : public FrameSystem {
public:
    Clocks renderStart, presentStart;
    void render() override { renderStart = Clocks::now(); }
    void present() override { presentStart = Clocks::now(); }
};

struct Repetition {
    double fps = 0, cpuPerFrame = 0;
    Clocks update, submit, present;
};

void BM_GamePlayOpenWorld(benchmark::State& state) {
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
    Assets::setRoot(DS_BENCH_ASSETS_DIR);
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.width = 1280;
    options.height = 720;
    WindowResult opened = Window::open(options);
    if (!opened.window) {
        state.SkipWithError(("no GL context: " + opened.message).c_str());
        return;
    }
    Window& window = *opened.window;
    Screen::setSize(1280, 720);
    app::registerAllTypes();
    {
        GlRenderer renderer([&] { window.swap(); });
        testing::World world;
        PhaseMarks marks;
        world.runtime().addSystem(marks);
        RenderSystem rendering(world.context(), renderer);
        world.runtime().addSystem(rendering);
        app::installEngineServices(world.context(), true, {});
        world.runtime().scenes().setBuildList({"Menu", "GamePlay"});
        world.store().setInt("ModeNo", 3);
        Random::seed(2024);
        std::string error;
        auto text = readTextFile(Assets::scenePath("GamePlay"), error);
        if (!text || !world.loadSceneText(*text, "GamePlay")) {
            state.SkipWithError(("the gameplay scene did not load: " + error).c_str());
            return;
        }
        world.frames(kWarmUpFrames);
        glFinish();
        const auto cars = findObjectsOfType<gameplay::CarAI>().size();

        std::vector<Repetition> runs;
        for (auto _ : state) {
            for (int r = 0; r < kRepetitions; ++r) {
                Repetition run;
                const double cpuStart = processCpuMs();
                const Clocks start = Clocks::now();
                for (int f = 0; f < kFramesPerRepetition; ++f) {
                    const Clocks frameStart = Clocks::now();
                    world.frames(1);
                    const Clocks frameEnd = Clocks::now();
                    run.update += marks.renderStart - frameStart;
                    run.submit += marks.presentStart - marks.renderStart;
                    run.present += frameEnd - marks.presentStart;
                }
                // The frames still queued are counted only once they are drawn.
                glFinish();
                const double seconds = (Clocks::now() - start).wall / 1e3;
                run.fps = kFramesPerRepetition / seconds;
                run.cpuPerFrame = (processCpuMs() - cpuStart) / kFramesPerRepetition;
                runs.push_back(run);
            }
        }
        std::sort(runs.begin(), runs.end(),
                  [](const Repetition& a, const Repetition& b) { return a.fps < b.fps; });
        const Repetition& mid = runs[runs.size() / 2];
        gMedianFps = mid.fps;
        const auto& stats = renderer.frameStats();
        state.counters["fps"] = mid.fps;
        state.counters["draws"] = stats.drawCalls;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        auto perFrame = [](double total) { return total / kFramesPerRepetition; };
        std::printf(
            "%dx%d gameplay scene, open world: %zu AI cars, %d renderers drawn, %lld triangles, "
            "%d draw calls a frame, %d shadow casters\n",
            Screen::width(), Screen::height(), cars, stats.renderers, static_cast<long long>(stats.triangles),
            stats.drawCalls, stats.shadowCasters);
        std::printf("fps over %d runs of %d frames: min %.1f / median %.1f / max %.1f\n", kRepetitions,
                    kFramesPerRepetition, runs.front().fps, mid.fps, runs.back().fps);
        std::printf(
            "median run, ms a frame (wall / this thread's CPU): update %.2f / %.2f, render and UI "
            "submission %.2f / %.2f, present and wait for the rasteriser %.2f / %.2f; the whole "
            "process's CPU %.2f\n",
            perFrame(mid.update.wall), perFrame(mid.update.thread), perFrame(mid.submit.wall),
            perFrame(mid.submit.thread), perFrame(mid.present.wall), perFrame(mid.present.thread),
            mid.cpuPerFrame);
        world.runtime().removeSystem(rendering);
        world.runtime().removeSystem(marks);
    }
}
BENCHMARK(BM_GamePlayOpenWorld)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int cores = bench::usableCores();
    std::printf("gameplay town at 1280x720: median %.1f fps on %d cores (budget %.0f on two cores): %s\n",
                gMedianFps, cores, kBudgetTwoCores,
                gMedianFps >= kBudgetTwoCores ? "within budget" : "OVER BUDGET");
    return gMedianFps >= kBudgetTwoCores ? 0 : 1;
}
