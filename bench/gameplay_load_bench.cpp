// Loading the real gameplay scene headless: reading and parsing the file, building its objects and
// components, copying the town prefab with its models, and the first frame that wakes them, in the open
// world. The first load in a process also parses the town prefab and the models; later loads copy them from
// memory. Budget: 300 ms for the first load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/register_types.hpp"
#include "bench/bench_figures.hpp"
#include "engine/assets/asset_paths.hpp"
#include "engine/testing/world.hpp"

namespace {

using namespace engine;

constexpr double kBudgetMs = 300;
double gFirstMs = -1;
double gMedianMs = -1;

// Milliseconds from reading the file to the end of the first frame, or -1 when the scene did not load.
double loadOnce() {
    testing::World world;
    world.store().setInt("ModeNo", 3);
    auto start = std::chrono::steady_clock::now();
    std::string error;
    auto text = readTextFile(Assets::scenePath("GamePlay"), error);
    if (!text || !world.loadSceneText(*text, "GamePlay")) return -1;
    world.frames(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_GamePlaySceneLoad(benchmark::State& state) {
    app::registerAllTypes();
    Assets::setRoot(DS_BENCH_ASSETS_DIR);
    std::vector<double> warm;
    for (auto _ : state) {
        double ms = loadOnce();
        if (ms < 0) {
            state.SkipWithError("the gameplay scene did not load");
            return;
        }
        state.SetIterationTime(ms / 1000);
        if (gFirstMs < 0)
            gFirstMs = ms;
        else
            warm.push_back(ms);
    }
    gMedianMs = bench::median(warm);
    state.counters["first_ms"] = gFirstMs;
    state.counters["median_ms"] = gMedianMs;
}
BENCHMARK(BM_GamePlaySceneLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gFirstMs < 0) {
        std::printf("gameplay scene load: not measured (the scene did not load)\n");
        return 1;
    }
    std::printf(
        "gameplay scene load, headless: first %.1f ms (budget %.0f ms): %s; later loads, median %.1f ms\n",
        gFirstMs, kBudgetMs, gFirstMs <= kBudgetMs ? "within budget" : "OVER BUDGET", gMedianMs);
    return gFirstMs <= kBudgetMs ? 0 : 1;
}
