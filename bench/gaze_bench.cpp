// Gaze costs on one core: one frame step of the gaze system with 1,000 gaze items in the scene, the gaze
// resting on one of them (budget 10 us): the gaze ray, the hover and its select event, and the cursor's ray.
#include <benchmark/benchmark.h>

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
    PhysicsWorld physics;
    GazeInput::VREventSystem* gaze = nullptr;

    // A wall of 40 x 25 boxes, 10 ahead, the camera looking at the middle one.
    ItemWall() {
        registerUiTypes();
        registerPhysicsTypes();
        registerAnimTypes();
        GazeInput::registerGazeTypes();
        world.runtime().addSystem(physics);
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
    state.counters["budget_us"] = 10;
}
BENCHMARK(BM_GazeFrameWith1000Items)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
