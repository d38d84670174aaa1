// Settings store costs: a read served from the in-memory copy, and a committed write to a file on local disk.
// By default a committed write survives the process being killed but not a power cut (the store commits
// without an fsync); the full-sync setting (--store-sync full) makes it survive a power cut too, and its
// cost is printed beside. Judged by the median committed write at the default setting, within 100 us.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/store/memory/memory_store.hpp"
#include "engine/store/sqlite/sqlite_store.hpp"

namespace {

constexpr double kWriteBudgetUs = 100.0;
constexpr int kKeys = 64;

class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "store_bench_XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::vector<std::string> keys() {
    std::vector<std::string> result;
    for (int i = 0; i < kKeys; ++i) result.push_back("lesson " + std::to_string(i) + " best score");
    return result;
}

std::unique_ptr<engine::SqliteStore> openBenchStore(benchmark::State& state, const BenchDir& dir,
                                                    engine::StoreSync sync = engine::StoreSync::Normal) {
    engine::SqliteStore::Options options;
    options.sync = sync;
    auto result = engine::SqliteStore::open(dir.path() / "settings.db", options);
    if (!result.store) state.SkipWithError(("cannot open the store: " + result.reason).c_str());
    return std::move(result.store);
}

void BM_SqliteReadExisting(benchmark::State& state) {
    BenchDir dir;
    auto store = openBenchStore(state, dir);
    if (!store) return;
    const auto names = keys();
    for (int i = 0; i < kKeys; ++i) store->setInt(names[i], i);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->getInt(names[next]));
        next = (next + 1) % kKeys;
    }
}

void BM_MemoryReadExisting(benchmark::State& state) {
    engine::MemoryStore store;
    const auto names = keys();
    for (int i = 0; i < kKeys; ++i) store.setInt(names[i], i);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.getInt(names[next]));
        next = (next + 1) % kKeys;
    }
}

void committedWrites(benchmark::State& state, engine::StoreSync sync) {
    BenchDir dir;
    auto store = openBenchStore(state, dir, sync);
    if (!store) return;
    const auto names = keys();
    std::size_t next = 0;
    int value = 0;
    for (auto _ : state) {
        if (!store->setInt(names[next], ++value)) {
            state.SkipWithError("a write failed");
            break;
        }
        next = (next + 1) % kKeys;
    }
}

void BM_SqliteCommittedWrite(benchmark::State& state) {
    committedWrites(state, engine::StoreSync::Normal);
}

void BM_SqliteCommittedWriteFullSync(benchmark::State& state) {
    committedWrites(state, engine::StoreSync::Full);
}

BENCHMARK(BM_SqliteReadExisting)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_MemoryReadExisting)->Unit(benchmark::kNanosecond)->Repetitions(9)->ReportAggregatesOnly(true);
// Each repetition spans many WAL checkpoints (each with its fsyncs), so their cost is in every figure.
BENCHMARK(BM_SqliteCommittedWrite)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.3)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
// An fsync per write: fewer repetitions, as each costs far more.
BENCHMARK(BM_SqliteCommittedWriteFullSync)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Keeps the median of each benchmark so the verdict can be printed after the usual table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                mediansUs[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e6;
            }
        }
    }
    std::map<std::string, double> mediansUs;
};

}  // namespace

int main(int argc, char** argv) {
    engine::log::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const auto& [name, us] : reporter.mediansUs) {
        if (!name.starts_with("BM_SqliteCommittedWrite"))
            std::printf("median %s: %.3f us\n", name.c_str(), us);
    }
    const auto full = reporter.mediansUs.find("BM_SqliteCommittedWriteFullSync");
    if (full != reporter.mediansUs.end())
        std::printf("median committed write with --store-sync full (survives a power cut too): %.1f us\n",
                    full->second);
    const auto write = reporter.mediansUs.find("BM_SqliteCommittedWrite");
    if (write == reporter.mediansUs.end()) return 0;  // filtered out on the command line
    const bool within = write->second <= kWriteBudgetUs;
    std::printf(
        "median committed write, default --store-sync normal (survives a process crash, not a power cut): "
        "%.1f us (budget %.0f us): %s\n",
        write->second, kWriteBudgetUs, within ? "within budget" : "OVER BUDGET");
    return within ? 0 : 1;
}
