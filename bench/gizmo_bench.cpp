// One frame of the transform gizmo with a selected target, in each of its three states: the controller's
// late update (keys, planes, hit points, handle size) and its drawing step, recorded by the null backend.
// Budget: 20 µs per frame on one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "engine/render/camera.hpp"
#include "engine/render/immediate.hpp"
#include "engine/testing/world.hpp"
#include "gizmo/gizmo_types.hpp"
#include "gizmo/state_pattern_gizmo.hpp"

namespace {

using namespace engine;
using gizmo::StatePatternGizmo;

constexpr double kBudgetMicros = 20;
const char* const kStateNames[3] = {"translate", "rotate", "scale"};

// A main camera carrying the controller, with a turned target selected and the pointer over its X handle.
struct Rig {
    testing::World world;
    GameObject& cameraObject = world.create("Camera");
    Camera* camera = nullptr;
    StatePatternGizmo* gizmo = nullptr;
    GameObject& target = world.create("Target");

    explicit Rig(int state) {
        gizmo::registerGizmoTypes();
        world.enableRendering();
        cameraObject.setTag("MainCamera");
        cameraObject.transform().setPosition({4, 5, -10});
        cameraObject.transform().lookAt({0, 0, 0});
        camera = &cameraObject.addComponent<Camera>();
        gizmo = &cameraObject.addComponent<StatePatternGizmo>();
        target.transform().setRotation(Quaternion::euler(10, 30, 0));
        world.frames(1);
        gizmo->Item = &target;
        gizmo->ObjectSelected = true;
        if (state == 0) gizmo->setTransform();
        if (state == 1) gizmo->setRotation();
        if (state == 2) gizmo->setScale();
        world.frames(2);
        Vector3 pixel = camera->worldToScreenPoint(gizmo->rotationMatrix.multiplyPoint3x4({0.6f, 0, 0.02f}));
        world.input().pushMouseMove({pixel.x, pixel.y});
        world.frames(2);
    }

    void frame() {
        gizmo->lateUpdate();
        Immediate::beginCollecting();
        gizmo->onPostRender(*camera);
        world.renderer()->drawImmediate(*camera, Immediate::takeBatches());
        world.renderer()->clear();
    }
};

void BM_GizmoFrame(benchmark::State& state) {
    Rig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) rig.frame();
    state.SetLabel(kStateNames[state.range(0)]);
}
BENCHMARK(BM_GizmoFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

double meanFrameMicros(int state, int frames) {
    Rig rig(state);
    for (int i = 0; i < 200; ++i) rig.frame();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) rig.frame();
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool ok = true;
    for (int state = 0; state < 3; ++state) {
        double mean = meanFrameMicros(state, 20000);
        bool within = mean <= kBudgetMicros;
        ok = ok && within;
        std::printf("gizmo frame, %s state: mean %.2f us (budget %.0f us): %s\n", kStateNames[state], mean,
                    kBudgetMicros, within ? "ok" : "OVER BUDGET");
    }
    return ok ? 0 : 1;
}
