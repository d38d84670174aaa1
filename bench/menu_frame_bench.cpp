// One frame of the real menu scene on one core: UI layout, events, behaviours and drawing recorded with the
// null render backend, with the pointer moving over the main menu. Budget: 0.5 ms.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/register_types.hpp"
#include "engine/assets/asset_paths.hpp"
#include "engine/core/screen.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/ui_system.hpp"

namespace {

using namespace engine;

constexpr double kBudgetMicroseconds = 500;
// Stays negative unless a run finishes without an error, which is how main tells "not measured"
// from a real time.
double gMeanMicroseconds = -1;

struct MenuScene {
    testing::World world;
    // Refers into the world's context, so `world` has to be declared, and therefore constructed,
    // before it.
    UiSystem& ui = world.context().emplace<UiSystem>();
    bool loaded = false;
    MenuScene() {
        app::registerAllTypes();
        Assets::setRoot(DS_BENCH_ASSETS_DIR);
        Screen::setSize(1280, 720);
        world.enableRendering();
        std::ifstream file(Assets::scenePath("Menu"));
        std::stringstream text;
        text << file.rdbuf();
        loaded = world.loadSceneText(text.str(), "Menu");
        world.store().setInt("PrivacyOff", 1);
        // Runs three frames here so that the first ones after loading fall outside the timed loop.
        world.frames(3);
    }
};

void BM_MenuFrame(benchmark::State& state) {
    MenuScene menu;
    // Returning before the loop leaves the run marked as an error, so the reporter ignores it and
    // the mean stays at -1.
    if (!menu.loaded) {
        state.SkipWithError("the menu scene did not load");
        return;
    }
    float x = 0;
    for (auto _ : state) {
        // Sweeps x through 7, 14, ... 1281, then back to 0, a cycle of 184 frames; y follows at
        // 0.4x, reaching about 512 of the 720 rows.
        x = x > 1280 ? 0 : x + 7;
        menu.world.input().pushMouseMove({x, 0.4f * x});
        menu.world.frames(1);
    }
    state.SetLabel("judged figure: time per menu frame; budget 500 us");
    state.counters["budget_us"] = kBudgetMicroseconds;
}
// The unit matters beyond display: GetAdjustedRealTime returns the time per iteration in it, and
// that number is compared directly with the 500 microsecond budget.
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// Prints the judged figure after the run from the reporter's own measurement.
class Reporter : public benchmark::ConsoleReporter {
public:
    // If several runs succeed, the last one's figure is kept; the base call still prints the usual
    // table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (!run.error_occurred) gMeanMicroseconds = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (gMeanMicroseconds < 0) {
        std::printf("menu frame: not measured (the menu scene did not load)\n");
        return 1;
    }
    std::printf("menu frame, null render backend: %.1f us (budget %.0f us): %s\n", gMeanMicroseconds,
                kBudgetMicroseconds,
                gMeanMicroseconds <= kBudgetMicroseconds ? "within budget" : "OVER BUDGET");
    // A mean of exactly 500 passes.
    return gMeanMicroseconds <= kBudgetMicroseconds ? 0 : 1;
}
