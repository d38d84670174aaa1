// Frames per second of the GL renderer offscreen at 1280x720: a field of 29 x 29 lit cubes (841 renderers,
// 10,092 triangles) under one directional light, standing still and with a tenth of them moved every frame.
// Budget: 150 fps on all cores, 90 on two, for every case.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_figures.hpp"
#include "engine/core/screen.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/renderers.hpp"
#include "engine/testing/world.hpp"

namespace {

using namespace engine;

constexpr int kSide = 29;
constexpr float kSpacing = 1.6f;
// The budget depends on how many cores the rasteriser may use (taskset narrows it).
constexpr double kBudgetAllCores = 150, kBudgetTwoCores = 90;

// Every tenth box bobs up and down; the boxes that move change from frame to frame.
constexpr int kMoveEvery = 10;

// Frames per second by case; the library runs each case a few times to size it, and the last run, the one
// it reports, is the one kept.
std::map<std::string, double> gCases;

void BM_FieldOf841LitCubes(benchmark::State& state) {
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    WindowResult opened = Window::open(options);
    if (!opened.window) {
        state.SkipWithError(("no GL context: " + opened.message).c_str());
        return;
    }
    Window& window = *opened.window;
    {
        RenderOptions renderOptions;
        renderOptions.shadows = state.range(0) != 0;
        renderOptions.msaaSamples = static_cast<int>(state.range(1));
        GlRenderer renderer([&] { window.swap(); }, renderOptions);
        testing::World world;
        auto cube = Mesh::cube();
        auto material = std::make_shared<Material>(Shader::find("Standard"));
        material->setColor({0.8f, 0.5f, 0.2f, 1});
        const float half = (kSide - 1) * kSpacing / 2;
        std::vector<Transform*> boxes;
        for (int x = 0; x < kSide; ++x) {
            for (int z = 0; z < kSide; ++z) {
                GameObject& box = world.create("Box");
                box.transform().setPosition({x * kSpacing - half, 0, z * kSpacing - half});
                box.transform().setEulerAngles({0, static_cast<float>((x * 7 + z * 13) % 90), 0});
                box.addComponent<MeshFilter>().mesh = cube;
                box.addComponent<MeshRenderer>().setSharedMaterial(material);
                boxes.push_back(&box.transform());
            }
        }
        GameObject& sun = world.create("Sun");
        sun.transform().setEulerAngles({50, -30, 0});
        sun.addComponent<Light>();
        // High and looking down at the field: every box is in view and the field fills most of the picture.
        GameObject& eye = world.create("Camera");
        eye.transform().setPosition({0, 30, -32});
        eye.transform().setEulerAngles({45, 0, 0});
        Camera& camera = eye.addComponent<Camera>();

        const bool moving = state.range(2) != 0;
        std::size_t frame = 0;
        auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            if (moving) {
                ++frame;
                for (std::size_t i = frame % kMoveEvery; i < boxes.size(); i += kMoveEvery) {
                    Vector3 at = boxes[i]->position();
                    at.y = 0.5f * std::sin(static_cast<float>(frame) * 0.1f + static_cast<float>(i));
                    boxes[i]->setPosition(at);
                }
            }
            renderer.renderCamera(camera, world.scene());
            // The renderer keeps at most two frames queued, as in the game, so the next frame's work on this
            // thread overlaps the rasteriser's work on the last one.
            renderer.endFrame();
        }
        // The frames still queued are counted only once they are drawn.
        glFinish();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gCases[std::string(state.range(0) ? "shadows" : "no shadows") + ", msaa " +
               std::to_string(state.range(1)) + (moving ? ", a tenth moving" : ", static")] =
            static_cast<double>(state.iterations()) / seconds;
        const auto& stats = renderer.frameStats();
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["renderers"] = stats.renderers;
        state.counters["draws"] = stats.drawCalls;
        std::printf("%dx%d, %d renderers drawn, %lld triangles, %d draw calls\n", Screen::width(),
                    Screen::height(), stats.renderers, static_cast<long long>(stats.triangles),
                    stats.drawCalls);
    }
}
BENCHMARK(BM_FieldOf841LitCubes)
    ->ArgNames({"shadows", "msaa", "moving"})
    ->ArgsProduct({{0, 1}, {0, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const int cores = bench::usableCores();
    const double budget = cores <= 2 ? kBudgetTwoCores : kBudgetAllCores;
    bool within = !gCases.empty();
    for (const auto& [name, fps] : gCases) {
        std::printf("field of 841 lit cubes at 1280x720, %s: %.0f fps on %d cores (budget %.0f): %s\n",
                    name.c_str(), fps, cores, budget, fps >= budget ? "within budget" : "OVER BUDGET");
        within = within && fps >= budget;
    }
    return within ? 0 : 1;
}
