// UI costs: hit testing a canvas of 1,000 controls (budget: 50 us per pointer event), laying out the text of
// 1,000 labels, and the UI system's whole frame over the 1,000 buttons (start of frame, drawing and handing
// the list to the backend) with nothing changed (budget 50 us), one label changed (budget 100 us), and one
// button moved, which builds the tree again (no budget).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_figures.hpp"
#include "engine/core/screen.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_layout.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"

namespace {

using namespace engine;

constexpr int kControls = 1000;
constexpr double kBudgetMicroseconds = 50;

// 1,000 buttons with labels in a 40 x 25 grid over 10 panels, as a busy menu would hold them.
struct Menu {
    testing::World world;
    UiSystem& ui = world.context().emplace<UiSystem>();
    Text* firstLabel = nullptr;
    RectTransform* firstButton = nullptr;
    Menu() {
        registerUiTypes();
        Screen::setSize(1280, 720);
        world.create("EventSystem").addComponent<EventSystem>();
        GameObject& canvas = world.create("Canvas");
        canvas.addComponent<Canvas>();
        for (int p = 0; p < 10; ++p) {
            GameObject& panel = world.create("Panel" + std::to_string(p), &canvas.transform());
            auto& pr = panel.addComponent<RectTransform>();
            pr.anchorMin = {0, 0.1f * p};
            pr.anchorMax = {1, 0.1f * (p + 1)};
            pr.sizeDelta = {};
            for (int i = 0; i < kControls / 10; ++i) {
                GameObject& b = world.create("Button" + std::to_string(i), &panel.transform());
                auto& r = b.addComponent<RectTransform>();
                r.anchorMin = r.anchorMax = r.pivot = {0, 0};
                r.anchoredPosition = {32.0f * (i % 40), 30.0f * static_cast<float>(i / 40)};
                r.sizeDelta = {30, 25};
                if (!firstButton) firstButton = &r;
                b.addComponent<Image>();
                b.addComponent<Button>();
                GameObject& label = world.create("Label", &b.transform());
                auto& lr = label.addComponent<RectTransform>();
                lr.anchorMin = {0, 0};
                lr.anchorMax = {1, 1};
                lr.sizeDelta = {};
                Text& text = label.addComponent<Text>();
                text.text = "B" + std::to_string(i);
                if (!firstLabel) firstLabel = &text;
            }
        }
        world.frames(1);
    }
};

void label(benchmark::State& state) {
    state.counters["budget_us"] = kBudgetMicroseconds;
    state.SetLabel("judged figure: time per pointer event; budget 50 us");
}

// The scan a pointer event costs: a point over no control walks every one of the 1,000.
void BM_HitTestMiss1000(benchmark::State& state) {
    Menu menu;
    menu.ui.rebuild();
    for (auto _ : state) benchmark::DoNotOptimize(menu.ui.tree().raycast({1279, 719}));
    label(state);
}
BENCHMARK(BM_HitTestMiss1000)->Unit(benchmark::kMicrosecond);

void BM_HitTestSweep1000(benchmark::State& state) {
    Menu menu;
    menu.ui.rebuild();
    float x = 0;
    for (auto _ : state) {
        x = x > 1280 ? 0 : x + 7;
        benchmark::DoNotOptimize(menu.ui.tree().raycast({x, 0.37f * x}));
    }
    label(state);
}
BENCHMARK(BM_HitTestSweep1000)->Unit(benchmark::kMicrosecond);

// The UI system's start of frame: the UI tree laid out from the scene (3,000 objects: panels, buttons,
// labels), then one pointer event on it. The layout is per-frame work, paid whether or not the pointer
// moved, so this is reported beside the per-event figure rather than judged by its budget.
void BM_FrameLayoutAndPointerEvent1000(benchmark::State& state) {
    Menu menu;
    float x = 0;
    for (auto _ : state) {
        x = x > 1280 ? 0 : x + 7;
        menu.world.input().pushMouseMove({x, 0.37f * x});
        menu.world.input().beginFrame();
        menu.ui.beginFrame();
    }
    state.SetLabel("per frame: layout of 1,000 controls plus one pointer event");
}
BENCHMARK(BM_FrameLayoutAndPointerEvent1000)->Unit(benchmark::kMicrosecond);

enum class Change { Nothing, Label, Rect };

// The UI system's share of one frame: the tree and the pointer at the start, the retained UI drawn, and the
// list handed on. Label relabels one button every frame, as a clock or a score would; Rect moves one, as a
// tween would.
void uiFrame(Menu& menu, Change change, int frame) {
    if (change == Change::Label) menu.firstLabel->text = "B" + std::to_string(frame % 100);
    if (change == Change::Rect) menu.firstButton->anchoredPosition.y = static_cast<float>(frame % 2);
    menu.world.input().beginFrame();
    menu.ui.beginFrame();
    menu.ui.drawUi();
    menu.ui.afterGui();
    benchmark::DoNotOptimize(menu.ui.lastDrawList().quads.data());
}

void wholeUiFrame(benchmark::State& state, Change change) {
    Menu menu;
    int frame = 0;
    for (auto _ : state) uiFrame(menu, change, ++frame);
    state.counters["quads"] = static_cast<double>(menu.ui.lastDrawList().quads.size());
}

// The figure the frame budgets are judged by: the median of many single frames.
double medianFrameMicroseconds(Change change, int frames) {
    Menu menu;
    std::vector<double> samples;
    for (int frame = 1; frame <= frames; ++frame) {
        auto start = std::chrono::steady_clock::now();
        uiFrame(menu, change, frame);
        samples.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return bench::median(samples);
}

void BM_WholeUiFrame1000NothingChanged(benchmark::State& state) {
    wholeUiFrame(state, Change::Nothing);
    state.SetLabel("per frame: 1,000 buttons, nothing changed; budget 50 us");
}
BENCHMARK(BM_WholeUiFrame1000NothingChanged)->Unit(benchmark::kMicrosecond);

void BM_WholeUiFrame1000OneLabelChanged(benchmark::State& state) {
    wholeUiFrame(state, Change::Label);
    state.SetLabel("per frame: 1,000 buttons, one label changed; budget 100 us");
}
BENCHMARK(BM_WholeUiFrame1000OneLabelChanged)->Unit(benchmark::kMicrosecond);

void BM_WholeUiFrame1000OneButtonMoved(benchmark::State& state) {
    wholeUiFrame(state, Change::Rect);
    state.SetLabel("per frame: 1,000 buttons, one moved (the tree is built again)");
}
BENCHMARK(BM_WholeUiFrame1000OneButtonMoved)->Unit(benchmark::kMicrosecond);

// Text layout of 1,000 short labels with wrapping, glyph quads included; the figure is per 1,000 labels.
void BM_TextLayout1000Labels(benchmark::State& state) {
    const FontAtlas& atlas = Font::standard().atlas(18);
    std::vector<std::string> labels;
    for (int i = 0; i < kControls; ++i)
        labels.push_back("Level " + std::to_string(i) + ": parking test 03:45");
    std::vector<UiQuad> quads;
    TextStyle style{TextAnchor::MiddleCenter, Color::black(), true, {}};
    for (auto _ : state) {
        quads.clear();
        for (const std::string& text : labels) layoutText(atlas, text, {0, 0, 160, 40}, style, &quads);
        benchmark::DoNotOptimize(quads.data());
    }
    state.SetLabel("judged figure: time per 1,000 labels");
    state.counters["glyphs"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_TextLayout1000Labels)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double still = medianFrameMicroseconds(Change::Nothing, 2000);
    const double relabelled = medianFrameMicroseconds(Change::Label, 2000);
    std::printf("median UI frame of 1,000 buttons, nothing changed: %.1f us (budget 50 us): %s\n", still,
                still <= 50 ? "within budget" : "OVER BUDGET");
    std::printf("median UI frame of 1,000 buttons, one label changed: %.1f us (budget 100 us): %s\n",
                relabelled, relabelled <= 100 ? "within budget" : "OVER BUDGET");
    return still <= 50 && relabelled <= 100 ? 0 : 1;
}
