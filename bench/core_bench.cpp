// Frame-loop costs: one frame over 10,000 behaviours with empty updates (budget 0.5 ms on one core), and
// 10,000 delayed calls scheduled and dispatched.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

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

// The figure the budget is judged by: the median of many single frames.
double medianFrameMs() {
    testing::World world;
    for (int i = 0; i < 10000; ++i) world.create("B").addComponent<Idle>();
    world.frames(10);
    std::vector<double> samples;
    for (int i = 0; i < 2000; ++i) {
        auto start = std::chrono::steady_clock::now();
        world.frames(1);
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(samples.begin(), samples.begin() + 1000, samples.end());
    return samples[1000];
}

}  // namespace

int main(int argc, char** argv) {
    TypeRegistry::instance().add<Idle>("Idle");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    double ms = medianFrameMs();
    std::printf("median frame of 10,000 empty behaviours: %.3f ms (budget 0.5 ms): %s\n", ms,
                ms <= 0.5 ? "within budget" : "OVER BUDGET");
    return ms <= 0.5 ? 0 : 1;
}
