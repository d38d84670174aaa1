// Navigation costs on a 1 km x 1 km grid of roads (29 x 29 intersections, about 2,500 quads): an engine frame
// of 1,000 wandering agents (budget 0.5 ms on one core) and of 10,000 (budget 2.5 ms), each over the same
// number of frames, with the cost per agent at 30,000 within 1.5 times that at 1,000; one path across the
// whole grid (p99 budget 100 µs), one nearest-point query (p50 budget 5 µs), and how long paths are against
// the straight line and the roads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_figures.hpp"
#include "engine/core/random.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_types.hpp"
#include "engine/testing/world.hpp"
#include "tests/nav/nav_fixtures.hpp"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kIntersections = 29;
constexpr float kSide = 1000;
constexpr float kSpacing = kSide / (kIntersections - 1);
constexpr float kRoadWidth = 8;
constexpr float kStep = 1.0f / 60;
// Every crowd is measured over the same frames (after the same warm-up), so each goes through the same share
// of repaths.
constexpr int kWarmUpFrames = 120;
constexpr int kWanderFrames = 600;
constexpr double kPerAgentGrowthBudget = 1.5;

std::shared_ptr<NavMesh> roadMesh() {
    static std::shared_ptr<NavMesh> mesh =
        NavMesh::bake(testing::roadGrid(kIntersections, kSpacing, kRoadWidth));
    return mesh;
}

Vector3 randomPointInGrid() {
    return {Random::range(0.0f, kSide), 0, Random::range(0.0f, kSide)};
}

// Agents that each walk to a random point within 300 m and pick a new one every 10 to 18 s, moved by the
// engine's own frame as the game's are.
class Wanderers {
public:
    explicit Wanderers(int count) {
        registerNavTypes();
        NavMesh::setCurrent(roadMesh());
        Random::seed(42);
        for (int i = 0; i < count; ++i) {
            GameObject& object = world_.create("Car");
            NavMeshHit hit;
            NavMesh::samplePosition(randomPointInGrid(), hit, 30, kAllNavAreas);
            object.transform().setPosition(hit.position);
            NavMeshAgent& agent = object.addComponent<NavMeshAgent>();
            agent.speed = 8;
            // Path following alone: the traffic benchmark measures agents that keep clear of each other.
            agent.obstacleAvoidance = false;
            agents_.push_back(&agent);
            // Spread the first repaths so the frames measured are typical, not all at once.
            timers_.push_back(Random::range(0.0f, 18.0f));
            agent.setDestination(nearbyPoint(hit.position));
        }
    }

    void frame() {
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            NavMeshAgent& agent = *agents_[i];
            timers_[i] -= kStep;
            if (timers_[i] <= 0) {
                agent.setDestination(nearbyPoint(agent.transform().position()));
                timers_[i] = Random::range(10.0f, 18.0f);
            }
        }
        world_.frames(1);
    }

    std::size_t moving() const {
        return static_cast<std::size_t>(
            std::count_if(agents_.begin(), agents_.end(),
                          [](const NavMeshAgent* a) { return a->velocity().sqrMagnitude() > 0; }));
    }

private:
    static Vector3 nearbyPoint(Vector3 from) {
        for (;;) {
            float dx = Random::range(-300.0f, 300.0f), dz = Random::range(-300.0f, 300.0f);
            if (dx * dx + dz * dz > 300.0f * 300.0f) continue;
            return {std::clamp(from.x + dx, 0.0f, kSide), 0, std::clamp(from.z + dz, 0.0f, kSide)};
        }
    }

    testing::World world_{kStep};
    std::vector<NavMeshAgent*> agents_;
    std::vector<float> timers_;
};

struct Figures {
    double meanMs = 0, p99Ms = 0;
    std::size_t moving = 0;
};

Figures wanderFrames(int agents) {
    Wanderers wanderers(agents);
    for (int i = 0; i < kWarmUpFrames; ++i) wanderers.frame();
    const bench::MeanAndP99 spread =
        bench::meanAndP99(bench::frameTimesMs(kWanderFrames, [&] { wanderers.frame(); }));
    Figures f;
    f.meanMs = spread.mean;
    f.p99Ms = spread.p99;
    f.moving = wanderers.moving();
    return f;
}

// Both ends within one block of opposite corners of the grid.
std::pair<Vector3, Vector3> acrossTheGrid() {
    Vector3 a{Random::range(0.0f, kSpacing), 0, Random::range(0.0f, kSpacing)};
    Vector3 b{kSide - Random::range(0.0f, kSpacing), 0, kSide - Random::range(0.0f, kSpacing)};
    NavMeshHit ha, hb;
    roadMesh()->findNearest(a, ha, 30, kAllNavAreas);
    roadMesh()->findNearest(b, hb, 30, kAllNavAreas);
    return Random::value() < 0.5f ? std::pair{ha.position, hb.position} : std::pair{hb.position, ha.position};
}

double percentileMicros(std::vector<double>& samples, int percent) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() * static_cast<std::size_t>(percent) / 100];
}

double pathAcrossP99Micros() {
    auto mesh = roadMesh();
    NavMeshPath path;
    std::vector<double> samples;
    for (int i = 0; i < 3000; ++i) {
        auto [from, to] = acrossTheGrid();
        auto start = Clock::now();
        mesh->findPath(from, to, kAllNavAreas, path);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    return percentileMicros(samples, 99);
}

double nearestP50Micros() {
    auto mesh = roadMesh();
    std::vector<Vector3> points;
    for (int i = 0; i < 20000; ++i)
        points.push_back(
            {Random::range(0.0f, kSide), Random::range(-2.0f, 2.0f), Random::range(0.0f, kSide)});
    std::vector<double> samples;
    NavMeshHit hit;
    // Each sample times a batch, as one query is near the clock's resolution.
    constexpr int kBatch = 20;
    for (std::size_t i = 0; i + kBatch <= points.size(); i += kBatch) {
        auto start = Clock::now();
        for (int k = 0; k < kBatch; ++k)
            mesh->findNearest(points[i + static_cast<std::size_t>(k)], hit, 30, kAllNavAreas);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kBatch);
    }
    benchmark::DoNotOptimize(hit);
    return percentileMicros(samples, 50);
}

void printPathRatios() {
    auto mesh = roadMesh();
    struct Trip {
        Vector3 from, to;
    };
    float s = kSpacing;
    const Trip trips[] = {
        {{0, 0, 0}, {kSide, 0, kSide}},                  // corner to corner
        {{0, 0, 0}, {kSide, 0, 0}},                      // along one road
        {{3 * s, 0, 5 * s}, {20 * s, 0, 9 * s}},         // mostly along x
        {{10 * s, 0, 2 * s + 10}, {13 * s, 0, 25 * s}},  // from mid-road, mostly along z
        {{14 * s, 0, 14 * s}, {15 * s, 0, 15 * s}},      // one block diagonally
    };
    std::printf("path length against the straight line and against the road centre lines:\n");
    for (const Trip& t : trips) {
        NavMeshPath path;
        bool ok = mesh->findPath(t.from, t.to, kAllNavAreas, path);
        float straight = Vector3::distance(t.from, t.to);
        float roads = std::fabs(t.to.x - t.from.x) + std::fabs(t.to.z - t.from.z);
        std::printf(
            "  (%6.1f, %6.1f) -> (%6.1f, %6.1f): %s %7.1f m, %zu corners; / straight %.3f, / roads %.3f\n",
            t.from.x, t.from.z, t.to.x, t.to.z, ok ? "path" : "NO PATH", path.length(), path.corners.size(),
            path.length() / straight, path.length() / roads);
    }
}

void BM_WanderFrame(benchmark::State& state) {
    Wanderers wanderers(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpFrames; ++i) wanderers.frame();
    for (auto _ : state) wanderers.frame();
}
BENCHMARK(BM_WanderFrame)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Iterations(kWanderFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_PathAcrossTheGrid(benchmark::State& state) {
    auto mesh = roadMesh();
    NavMeshPath path;
    std::vector<std::pair<Vector3, Vector3>> trips;
    for (int i = 0; i < 64; ++i) trips.push_back(acrossTheGrid());
    std::size_t i = 0;
    for (auto _ : state) {
        auto [from, to] = trips[i++ % trips.size()];
        benchmark::DoNotOptimize(mesh->findPath(from, to, kAllNavAreas, path));
    }
}
BENCHMARK(BM_PathAcrossTheGrid)->Unit(benchmark::kMicrosecond);

void BM_SamplePosition(benchmark::State& state) {
    auto mesh = roadMesh();
    std::vector<Vector3> points;
    for (int i = 0; i < 1024; ++i) points.push_back(randomPointInGrid());
    NavMeshHit hit;
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh->findNearest(points[i++ % points.size()], hit, 30, kAllNavAreas));
}
BENCHMARK(BM_SamplePosition);

const char* verdict(bool ok) {
    return ok ? "within budget" : "OVER BUDGET";
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("road grid: %zu polygons, %zu links\n", roadMesh()->polygons().size(),
                roadMesh()->links().size());
    bool ok = true;
    Figures thousand = wanderFrames(1000);
    std::printf(
        "frame of 1,000 wandering agents (%d frames): mean %.3f ms, p99 %.3f ms, %zu moving (budget 0.5 ms): "
        "%s\n",
        kWanderFrames, thousand.meanMs, thousand.p99Ms, thousand.moving, verdict(thousand.meanMs <= 0.5));
    ok = ok && thousand.meanMs <= 0.5;
    Figures tenThousand = wanderFrames(10000);
    std::printf(
        "frame of 10,000 wandering agents (%d frames): mean %.3f ms, p99 %.3f ms, %zu moving (budget 2.5 "
        "ms): "
        "%s\n",
        kWanderFrames, tenThousand.meanMs, tenThousand.p99Ms, tenThousand.moving,
        verdict(tenThousand.meanMs <= 2.5));
    ok = ok && tenThousand.meanMs <= 2.5;
    Figures thirtyThousand = wanderFrames(30000);
    const double perAgentGrowth = (thirtyThousand.meanMs / 30000) / (thousand.meanMs / 1000);
    std::printf(
        "frame of 30,000 wandering agents (%d frames): mean %.3f ms, p99 %.3f ms, %zu moving; per agent "
        "%.1f ns against %.1f ns at 1,000: %.2f times (budget 1.5): %s\n",
        kWanderFrames, thirtyThousand.meanMs, thirtyThousand.p99Ms, thirtyThousand.moving,
        thirtyThousand.meanMs / 30000 * 1e6, thousand.meanMs / 1000 * 1e6, perAgentGrowth,
        verdict(perAgentGrowth <= kPerAgentGrowthBudget));
    ok = ok && perAgentGrowth <= kPerAgentGrowthBudget;
    double path = pathAcrossP99Micros();
    std::printf("path across the whole grid: p99 %.1f us (budget 100 us): %s\n", path, verdict(path <= 100));
    ok = ok && path <= 100;
    double nearest = nearestP50Micros();
    std::printf("nearest point: p50 %.2f us (budget 5 us): %s\n", nearest, verdict(nearest <= 5));
    ok = ok && nearest <= 5;
    printPathRatios();
    return ok ? 0 : 1;
}
