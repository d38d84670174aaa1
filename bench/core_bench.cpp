// Frame-loop costs: one frame over 10,000 behaviours with empty updates (budget 0.5 ms on one core), the
// same over 100,000 scattered among other objects (budget 10 ns a behaviour), and 10,000 delayed calls
// scheduled and dispatched.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_figures.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/testing/world.hpp"

namespace {

using namespace engine;

struct Idle : Behaviour {
    int calls = 0;
    void update() override {}
    void Tick() { ++calls; }
    static void describe(TypeInfo<Idle>& t) { t.method("Tick", &Idle::Tick); }
};

void BM_FrameOf10000EmptyBehaviours(benchmark::State& state) {
    testing::World world;
    for (int i = 0; i < 10000; ++i) world.create("B").addComponent<Idle>();
    world.frames(1);
    for (auto _ : state) world.frames(1);
}
BENCHMARK(BM_FrameOf10000EmptyBehaviours)->Unit(benchmark::kMicrosecond);

void BM_ScheduleAndDispatch10000DelayedCalls(benchmark::State& state) {
    testing::World world;
    std::vector<Idle*> targets;
    for (int i = 0; i < 100; ++i) targets.push_back(&world.create("T").addComponent<Idle>());
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i)
            targets[static_cast<std::size_t>(i % 100)]->invoke("Tick", 0.001f * (i % 7));
        world.frames(1);
    }
    benchmark::DoNotOptimize(targets.front()->calls);
}
BENCHMARK(BM_ScheduleAndDispatch10000DelayedCalls)->Unit(benchmark::kMillisecond);

// The figure the budget is judged by: the median of many single frames. With `scattered`, an object
// without behaviours is made between each two with one, so the behaviours do not sit side by side in
// memory as a freshly built scene would have them.
double medianFrameMs(int behaviours, int frames, bool scattered = false) {
    testing::World world;
    for (int i = 0; i < behaviours; ++i) {
        world.create("B").addComponent<Idle>();
        if (scattered) world.create("Scenery");
    }
    world.frames(10);
    std::vector<double> samples;
    for (int i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        world.frames(1);
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return bench::median(samples);
}

}  // namespace

int main(int argc, char** argv) {
    TypeRegistry::instance().add<Idle>("Idle");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ms = medianFrameMs(10000, 2000);
    std::printf("median frame of 10,000 empty behaviours: %.3f ms (budget 0.5 ms): %s\n", ms,
                ms <= 0.5 ? "within budget" : "OVER BUDGET");
    const double each = medianFrameMs(100000, 200, true) * 1e6 / 100000;
    std::printf(
        "median frame of 100,000 empty behaviours among as many other objects: %.1f ns a behaviour "
        "(budget 10 ns): %s\n",
        each, each <= 10 ? "within budget" : "OVER BUDGET");
    return ms <= 0.5 && each <= 10 ? 0 : 1;
}
