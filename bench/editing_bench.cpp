// The edit history: recording one snapshot of each of 1,000 objects and undoing them all (budget 1 ms), and
// the memory that 10,000 edits of one object take, counted by the allocator (budget 2 MB).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "editing/object_system.hpp"
#include "engine/core/transform.hpp"
#include "engine/testing/world.hpp"

namespace {

// Measures the time and memory the edit history takes and turns both into the exit code. The
// replaced global new and delete keep a running total of live heap bytes, and historyBytes takes
// the difference between two readings of it. recordAndUndo is the unit of timed work, shared by
// the registered benchmark and by meanRecordAndUndoMs, whose mean is what the time budget is
// checked against.
std::size_t gLiveBytes = 0;

}  // namespace

void* operator new(std::size_t size) {
    // malloc(0) may return null, which the next line would take for a failed allocation, so an
    // empty request asks for one byte.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    // Counts the block's usable size, not the requested one, because delete can look up the same
    // number from the pointer alone.
    gLiveBytes += malloc_usable_size(p);
    return p;
}
void operator delete(void* p) noexcept {
    // The size has to be read before the block is freed.
    if (p) gLiveBytes -= malloc_usable_size(p);
    std::free(p);
}
// Forwards to the unsized form so that both subtract the same amount; the size passed in is
// ignored.
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

using namespace engine;
using editing::ObjectSystem;

constexpr double kRecordAndUndoBudgetMs = 1.0;
// Over 10,000 edits this allows 200 bytes an edit.
constexpr double kHistoryBudgetBytes = 2.0 * 1000 * 1000;

// The world owns the objects; the vector only borrows them.
struct Shapes {
    testing::World world;
    std::vector<GameObject*> objects;
    explicit Shapes(int count) {
        for (int i = 0; i < count; ++i) objects.push_back(&world.create("Shape " + std::to_string(i)));
    }
};

// Each object's snapshot goes in, then every one of them is undone in turn.
void recordAndUndo(Shapes& shapes, ObjectSystem& history) {
    // Starts each pass from an empty history. In the undo loop, _spot drops by one and Call gets
    // the index below that: from 3, _spot becomes 2 and Call receives 1. The loop ends once _spot
    // is 1.
    history = ObjectSystem();
    for (GameObject* o : shapes.objects) {
        o->transform().setPosition(o->transform().position() + Vector3(0.01f, 0, 0));
        history.Store(*o, history._spot);
    }
    while (history._spot > 1) history.Call(--history._spot - 1);
}

void BM_RecordAndUndo1000(benchmark::State& state) {
    Shapes shapes(1000);
    ObjectSystem history;
    for (auto _ : state) recordAndUndo(shapes, history);
}
BENCHMARK(BM_RecordAndUndo1000)->Unit(benchmark::kMicrosecond);

double meanRecordAndUndoMs(int runs) {
    Shapes shapes(1000);
    ObjectSystem history;
    // One untimed pass, so first-use costs stay out of the mean.
    recordAndUndo(shapes, history);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i) recordAndUndo(shapes, history);
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

// A plain object (no renderer or mesh): positions, rotations and scales only.
double historyBytes(int edits) {
    testing::World world;
    GameObject& o = world.create("Crate");
    auto history = std::make_unique<ObjectSystem>();
    // Read after the world, the object and the history itself exist, so only what the edits add is
    // counted.
    const std::size_t before = gLiveBytes;
    for (int i = 0; i < edits; ++i) {
        o.transform().setPosition({static_cast<float>(i), 0, 0});
        history->Store(o, history->_spot);
    }
    // Evaluated while the history is still alive, before its destructor gives the memory back.
    return static_cast<double>(gLiveBytes - before);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double ms = meanRecordAndUndoMs(200);
    const double bytes = historyBytes(10000);
    const bool fast = ms <= kRecordAndUndoBudgetMs, small = bytes <= kHistoryBudgetBytes;
    std::printf("history, snapshot of 1000 objects and undo: mean %.3f ms (budget %.0f ms): %s\n", ms,
                kRecordAndUndoBudgetMs, fast ? "ok" : "OVER BUDGET");
    std::printf("history, 10000 edits of one object: %.0f bytes (budget %.0f bytes): %s\n", bytes,
                kHistoryBudgetBytes, small ? "ok" : "OVER BUDGET");
    return fast && small ? 0 : 1;
}
