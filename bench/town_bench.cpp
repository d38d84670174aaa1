// Frames per second of the GL renderer offscreen at 1280x720 over a town-like scene built from the
// generated models: a 6 x 6 grid of road blocks with crossings, about 100 buildings of four kinds, trees
// and street lamps on the pavements, and 20 cars driving round the blocks with turning wheels, seen from
// behind one of them, with shadows, fog and 4x multisampling. Budget: 60 fps on two cores.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/asset_paths.hpp"
#include "engine/core/screen.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/model_file.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/renderers.hpp"
#include "engine/testing/world.hpp"

namespace {

using namespace engine;

constexpr int kBlocks = 6;
constexpr float kBlock = 40;  // one block and its road, metres
constexpr int kCars = 20;
constexpr double kBudgetTwoCores = 60;

double gFps = 0;

GameObject& place(testing::World& world, const char* model, Vector3 at, float yaw) {
    GameObject& object = world.create(model);
    object.transform().setPosition(at);
    object.transform().setEulerAngles({0, yaw, 0});
    std::string error;
    if (!instantiateModel(model, object, error)) std::fprintf(stderr, "%s\n", error.c_str());
    return object;
}

// A car's place on its loop round block edges: `t` metres along a square of side kBlock * 2.
void drive(Transform& car, float t, Vector3 origin) {
    const float side = kBlock * 2;
    t = std::fmod(t, side * 4);
    const int leg = static_cast<int>(t / side);
    const float along = t - static_cast<float>(leg) * side;
    const Vector3 corners[4] = {{0, 0, 0}, {0, 0, side}, {side, 0, side}, {side, 0, 0}};
    const Vector3 a = corners[leg], b = corners[(leg + 1) % 4];
    car.setPosition(origin + a + (b - a) * (along / side) + Vector3{0, 0.75f, 0});
    car.setEulerAngles({0, static_cast<float>(leg) * 90.0f, 0});
}

void BM_TownWith20Cars(benchmark::State& state) {
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
    Assets::setRoot(DS_BENCH_ASSETS_DIR);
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
        GlRenderer renderer([&] { window.swap(); });
        testing::World world;
        const float half = kBlocks * kBlock / 2;
        const char* buildings[] = {"House.glb", "Cottage.glb", "Flats.glb", "Office.glb"};
        int buildingCount = 0;
        for (int bx = 0; bx < kBlocks; ++bx) {
            for (int bz = 0; bz < kBlocks; ++bz) {
                const Vector3 corner{static_cast<float>(bx) * kBlock - half, 0,
                                     static_cast<float>(bz) * kBlock - half};
                place(world, "RoadCrossing.glb", corner, 0);
                for (int i = 1; i < 4; ++i) {
                    place(world, "RoadStraight.glb", corner + Vector3{0, 0, static_cast<float>(i) * 10}, 0);
                    place(world, "RoadStraight.glb", corner + Vector3{static_cast<float>(i) * 10, 0, 0}, 90);
                }
                for (int gx = 1; gx < 4; ++gx)
                    for (int gz = 1; gz < 4; ++gz)
                        place(world, "GrassTile.glb", corner + Vector3{gx * 10.0f, 0, gz * 10.0f}, 0);
                // Three buildings a block, kinds mixed, and trees and a lamp along its pavements.
                for (int k = 0; k < 3; ++k, ++buildingCount) {
                    const char* kind = buildings[(bx * 7 + bz * 3 + k) % 4];
                    place(world, kind, corner + Vector3{12.0f + 9.0f * static_cast<float>(k), 0, 16},
                          180.0f * (k % 2));
                }
                place(world, "Tree.glb", corner + Vector3{6.5f, 0, 25}, static_cast<float>(bx * 40));
                place(world, "Tree.glb", corner + Vector3{25, 0, 6.5f}, static_cast<float>(bz * 40));
                place(world, "StreetLamp.glb", corner + Vector3{5.6f, 0, 14}, 90);
            }
        }
        std::vector<Transform*> cars;
        const char* paints[] = {"Car.glb", "CarBlue.glb", "CarYellow.glb", "CarWhite.glb"};
        for (int i = 0; i < kCars; ++i) cars.push_back(&place(world, paints[i % 4], {}, 0).transform());
        GameObject& sun = world.create("Sun");
        sun.transform().setEulerAngles({50, -30, 0});
        sun.addComponent<Light>();
        auto& look = world.create("Look").addComponent<RenderSettings>();
        look.fog = true;
        look.fogStart = 40;
        look.fogEnd = 220;
        GameObject& eye = world.create("Camera");
        Camera& camera = eye.addComponent<Camera>();
        camera.clearFlags = CameraClearFlags::Skybox;
        camera.backgroundColor = {0.8f, 0.87f, 0.93f, 1};
        camera.farClipPlane = 300;

        auto origin = [&](int i) {
            return Vector3{static_cast<float>(i % 3) * kBlock * 2 - half, 0,
                           static_cast<float>(i / 3 % 3) * kBlock * 2 - half};
        };
        float time = 0;
        auto frame = [&] {
            time += 1.0f / 60;
            for (int i = 0; i < kCars; ++i) {
                drive(*cars[static_cast<std::size_t>(i)], time * 12 + static_cast<float>(i) * 31, origin(i));
                // The wheels roll with the distance driven.
                for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"})
                    if (Transform* w = cars[static_cast<std::size_t>(i)]->find(wheel))
                        w->setLocalRotation(Quaternion::euler(time * 12 / 0.4f * 57.3f, 0, 0));
            }
            // Chasing the first car from behind and above.
            Transform& lead = *cars.front();
            eye.transform().setPosition(lead.position() - lead.forward() * 7 + Vector3{0, 3, 0});
            eye.transform().setRotation(Quaternion::lookRotation(
                lead.position() + lead.forward() * 6 - eye.transform().position(), Vector3::up()));
            renderer.renderCamera(camera, world.scene());
            // At most two frames stay queued, as in the game.
            renderer.endFrame();
        };
        // The first frames compile the programs and upload every mesh and picture: start-up, not a frame.
        for (int i = 0; i < 5; ++i) frame();
        glFinish();
        auto start = std::chrono::steady_clock::now();
        for (auto _ : state) frame();
        // The frames still queued are counted only once they are drawn.
        glFinish();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gFps = static_cast<double>(state.iterations()) / seconds;
        const auto& stats = renderer.frameStats();
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draws"] = stats.drawCalls;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        std::printf("%dx%d town: %d buildings, %d cars, %d renderers drawn, %lld triangles, %d draw calls\n",
                    Screen::width(), Screen::height(), buildingCount, kCars, stats.renderers,
                    static_cast<long long>(stats.triangles), stats.drawCalls);
    }
}
BENCHMARK(BM_TownWith20Cars)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    cpu_set_t cpus;
    const int cores = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
    std::printf("town with %d cars at 1280x720: %.0f fps on %d cores (budget %.0f on two cores): %s\n", kCars,
                gFps, cores, kBudgetTwoCores, gFps >= kBudgetTwoCores ? "within budget" : "OVER BUDGET");
    return gFps >= kBudgetTwoCores ? 0 : 1;
}
