// Gaze costs on one core: one frame step of the gaze system with 1,000 gaze items in the scene, the gaze
// resting on one of them (budget 10 us): the gaze ray, the hover and its select event, and the cursor's ray.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_figures.hpp"
#include "engine/anim/anim_types.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/ui_types.hpp"
#include "gaze/gaze_types.hpp"
#include "gaze/vr_event_system.hpp"

namespace {

using namespace engine;

struct ItemWall {
    testing::World world;
    PhysicsWorld& physics = world.context().emplace<PhysicsWorld>();
    GazeInput::VREventSystem* gaze = nullptr;

    // A wall of 40 x 25 boxes, 10 ahead, the camera looking at the middle one.
    ItemWall() {
        registerUiTypes();
        registerPhysicsTypes();
        registerAnimTypes();
        GazeInput::registerGazeTypes();
        GameObject& eye = world.create("Eye");
        eye.setTag("MainCamera");
        eye.addComponent<Camera>();
        for (int i = 0; i < 1000; ++i) {
            GameObject& item = world.create("Item");
            item.transform().setPosition(
                {static_cast<float>(i % 40 - 20) * 1.2f, static_cast<float>(i / 40 - 12) * 1.2f, 10});
            item.addComponent<GazeInput::VRInteractiveItem>();
        }
        gaze = &world.create("Gaze").addComponent<GazeInput::VREventSystem>();
        gaze->clickDelay = 1e9f;  // the dwell never ends: every frame hovers
        world.frames(3);
    }
};

void BM_GazeFrameWith1000Items(benchmark::State& state) {
    ItemWall wall;
    for (auto _ : state) wall.gaze->update();
    benchmark::DoNotOptimize(wall.gaze->lookTime);
}
BENCHMARK(BM_GazeFrameWith1000Items)->Unit(benchmark::kMicrosecond);

// The figure the budget is judged by: the median of many single frames.
double medianFrameUs() {
    ItemWall wall;
    std::vector<double> samples;
    for (int i = 0; i < 20000; ++i) {
        auto start = std::chrono::steady_clock::now();
        wall.gaze->update();
        samples.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return bench::median(samples);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double frame = medianFrameUs();
    std::printf("median gaze frame, 1,000 gaze items, gaze on one: %.2f us (budget 10 us): %s\n", frame,
                frame <= 10 ? "within budget" : "OVER BUDGET");
    return frame <= 10 ? 0 : 1;
}
