// AI traffic on one core: a whole frame of AI cars driving a town of roads 1 km across (29 x 29 junctions):
// their own frame logic, their navigation agents steering like vehicles and keeping clear of one another.
// Budgets: 1 ms a frame for 200 cars, 8 ms for 2,000; the cost per car at 200, 500, 1,000 and 2,000 shows how
// it grows with the count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_figures.hpp"
#include "engine/core/random.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_types.hpp"
#include "engine/testing/world.hpp"
#include "gameplay/car_ai.hpp"
#include "gameplay/gameplay_types.hpp"
#include "gameplay/random_destroy.hpp"
#include "tests/nav/nav_fixtures.hpp"

namespace {

using namespace engine;

constexpr int kIntersections = 29;
constexpr float kSide = 1000;

std::shared_ptr<NavMesh> townMesh() {
    static std::shared_ptr<NavMesh> mesh =
        NavMesh::bake(testing::roadGrid(kIntersections, kSide / (kIntersections - 1), 8));
    return mesh;
}

// `count` cars set down on random road points, as the gameplay scene's cars are made.
class Town {
public:
    explicit Town(int count) {
        registerNavTypes();
        gameplay::registerGameplayTypes();
        gameplay::RandomDestroy::canDestroy = false;
        NavMesh::setCurrent(townMesh());
        Random::seed(42);
        for (int i = 0; i < count; ++i) {
            NavMeshHit hit;
            townMesh()->findNearest({Random::range(0.0f, kSide), 0, Random::range(0.0f, kSide)}, hit, 40,
                                    kAllNavAreas);
            GameObject& car = world_.create("AI Car");
            car.transform().setPositionAndRotation(hit.position,
                                                   Quaternion::euler(0, Random::range(0.0f, 360.0f), 0));
            NavMeshAgent& agent = car.addComponent<NavMeshAgent>();
            agent.speed = 14;
            agent.acceleration = 5;
            agent.radius = 1.3f;
            agent.length = 4.8f;
            agent.areaMask = 1;
            agent.vehicleSteering = true;
            agent.cornerClearance = 1.5f;
            agent.keepRight = true;
            car.addComponent<gameplay::CarAI>();
        }
        // Two seconds in, the traffic is under way and its first plans are made.
        world_.frames(120);
    }

    void frame() { world_.frames(1); }

private:
    testing::World world_;
};

struct Figures {
    double meanMs = 0, p99Ms = 0;
};

Figures trafficFrames(int cars, int frames) {
    Town town(cars);
    const bench::MeanAndP99 spread = bench::meanAndP99(bench::frameTimesMs(frames, [&] { town.frame(); }));
    Figures f;
    f.meanMs = spread.mean;
    f.p99Ms = spread.p99;
    return f;
}

void BM_TrafficFrame(benchmark::State& state) {
    Town town(static_cast<int>(state.range(0)));
    for (auto _ : state) town.frame();
}
BENCHMARK(BM_TrafficFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

const char* verdict(bool ok) {
    return ok ? "within budget" : "OVER BUDGET";
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bool ok = true;
    std::printf("how the cost grows with the count (denser traffic meets more of itself):\n");
    for (int cars : {200, 500, 1000, 2000}) {
        Figures f = trafficFrames(cars, cars > 500 ? 600 : 1800);
        std::printf("  %4d cars: mean %.3f ms, p99 %.3f ms a frame, %.2f us a car\n", cars, f.meanMs, f.p99Ms,
                    f.meanMs * 1000 / cars);
        if (cars == 200 || cars == 2000) {
            double budget = cars == 200 ? 1.0 : 8.0;
            std::printf("frame of %d AI cars: mean %.3f ms (budget %.0f ms): %s\n", cars, f.meanMs, budget,
                        verdict(f.meanMs <= budget));
            ok = ok && f.meanMs <= budget;
        }
    }
    return ok ? 0 : 1;
}
