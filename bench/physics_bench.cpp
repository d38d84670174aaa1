// Physics costs on one core: a 60 Hz step with 100 moving dynamic boxes among 200 static triggers (budget
// 0.5 ms), ray casts against a 50,000-triangle mesh (budget at least 1,000 per ms), and how the step grows
// from 400 boxes among 800 triggers to 1,600 among 3,200 (budget 4.5 times). Boxes that slow down
// are pushed again between steps, and the step's figure is printed with how many boxes were moving.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_figures.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderers.hpp"
#include "engine/testing/world.hpp"

namespace {

using namespace engine;

// Below this speed a box counts as resting; above the engine's default sleep threshold, so a box counted as
// moving is one a game would keep awake.
constexpr float kMovingSpeed = 1.0f;
constexpr double kGrowthBudget = 4.5;

// A square grid of boxes kept awake, bouncing in a walled pen, with twice as many trigger zones scattered
// among them; the pen grows with the boxes so that each has the same room (10 x 10 boxes in a 40 m pen).
struct BoxPen {
    testing::World world;
    PhysicsWorld& physics = world.context().emplace<PhysicsWorld>();
    std::vector<Rigidbody*> crates;

    explicit BoxPen(int side = 10) {
        registerPhysicsTypes();
        Random::seed(7);
        const float half = 2.0f * static_cast<float>(side), inner = half - 2;
        const int boxes = side * side;
        auto wall = [&](Vector3 at, Vector3 size) {
            GameObject& o = world.create("Wall");
            o.transform().setPosition(at);
            o.addComponent<BoxCollider>().size = size;
        };
        wall({0, -0.5f, 0}, {2 * half, 1, 2 * half});
        for (float at : {-half, half}) {
            wall({at, 2, 0}, {1, 5, 2 * half});
            wall({0, 2, at}, {2 * half, 5, 1});
        }
        for (int i = 0; i < 2 * boxes; ++i) {
            GameObject& zone = world.create("Zone");
            zone.transform().setPosition({Random::range(-inner, inner), 1, Random::range(-inner, inner)});
            auto& c = zone.addComponent<BoxCollider>();
            c.size = {1.5f, 2, 1.5f};
            c.isTrigger = true;
        }
        const float first = -1.5f * static_cast<float>(side - 1);
        for (int i = 0; i < boxes; ++i) {
            GameObject& crate = world.create("Crate");
            crate.transform().setPosition({static_cast<float>(i % side) * 3 + first,
                                           0.5f + static_cast<float>(i % 3),
                                           static_cast<float>(i / side) * 3 + first});
            crate.addComponent<BoxCollider>();
            auto& r = crate.addComponent<Rigidbody>();
            r.sleepThreshold = 0;
            r.setVelocity({Random::range(-3.0f, 3.0f), 0, Random::range(-3.0f, 3.0f)});
            crates.push_back(&r);
        }
        world.frames(60);
    }

    // Friction brings boxes to rest; a resting box costs the solver little, so it is pushed again.
    void pushResting() {
        for (Rigidbody* r : crates)
            if (r->velocity().magnitude() < kMovingSpeed)
                r->setVelocity({Random::range(-4.0f, 4.0f), 2, Random::range(-4.0f, 4.0f)});
    }
    int moving() const {
        int count = 0;
        for (const Rigidbody* r : crates) count += r->velocity().magnitude() >= kMovingSpeed ? 1 : 0;
        return count;
    }
};

// A 125 x 200 grid of quads (50,000 triangles) over gently rolling ground.
std::shared_ptr<Mesh> terrain() {
    auto m = std::make_shared<Mesh>();
    const int nx = 125, nz = 200;
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) {
            float fx = static_cast<float>(x), fz = static_cast<float>(z);
            m->vertices.push_back({fx, 0.3f * std::sin(fx * 0.2f) * std::cos(fz * 0.15f), fz});
            m->uv.push_back({fx / nx, fz / nz});
        }
    auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z * (nx + 1) + x); };
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            // Wound so the faces look up.
            m->triangles.insert(m->triangles.end(), {at(x, z), at(x, z + 1), at(x + 1, z + 1)});
            m->triangles.insert(m->triangles.end(), {at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    m->markChanged();
    return m;
}

struct Terrain {
    testing::World world;
    PhysicsWorld& physics = world.context().emplace<PhysicsWorld>();
    std::vector<Ray> rays;

    Terrain() {
        registerPhysicsTypes();
        GameObject& ground = world.create("Ground");
        ground.addComponent<MeshFilter>().mesh = terrain();
        ground.addComponent<MeshCollider>();
        world.frames(1);
        Random::seed(11);
        for (int i = 0; i < 4096; ++i) {
            Vector3 from{Random::range(1.0f, 124.0f), 20, Random::range(1.0f, 199.0f)};
            Vector3 to{from.x + Random::range(-10.0f, 10.0f), 0, from.z + Random::range(-10.0f, 10.0f)};
            rays.emplace_back(from, to - from);
        }
    }
};

void BM_StepWith100BoxesAnd200Triggers(benchmark::State& state) {
    BoxPen pen;
    std::int64_t moving = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pen.pushResting();
        state.ResumeTiming();
        pen.physics.physicsStep(PhysicsWorld::kFixedStep);
        moving += pen.moving();
    }
    state.counters["moving"] = static_cast<double>(moving) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StepWith100BoxesAnd200Triggers)->Unit(benchmark::kMicrosecond);

void BM_RaycastAgainst50000Triangles(benchmark::State& state) {
    Terrain t;
    std::size_t i = 0, hits = 0;
    RaycastHit hit;
    for (auto _ : state) hits += Physics::raycast(t.rays[i++ % t.rays.size()], hit) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RaycastAgainst50000Triangles)->Unit(benchmark::kNanosecond);

struct StepFigure {
    double medianMs = 0;
    int fewestMoving = 0, mostMoving = 0;
};

// The figures the budgets are judged by: the median of many steps, and rays per millisecond over batches.
StepFigure stepFigure(int side, int steps) {
    BoxPen pen(side);
    std::vector<double> samples;
    StepFigure figure{0, static_cast<int>(pen.crates.size()), 0};
    for (int i = 0; i < steps; ++i) {
        pen.pushResting();
        auto start = std::chrono::steady_clock::now();
        pen.physics.physicsStep(PhysicsWorld::kFixedStep);
        samples.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        const int moving = pen.moving();
        figure.fewestMoving = std::min(figure.fewestMoving, moving);
        figure.mostMoving = std::max(figure.mostMoving, moving);
    }
    figure.medianMs = bench::median(samples);
    return figure;
}

double raysPerMs(std::size_t& hits) {
    Terrain t;
    std::vector<double> samples;
    RaycastHit hit;
    for (int batch = 0; batch < 50; ++batch) {
        auto start = std::chrono::steady_clock::now();
        for (const Ray& r : t.rays) hits += Physics::raycast(r, hit) ? 1 : 0;
        double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        samples.push_back(static_cast<double>(t.rays.size()) / ms);
    }
    return bench::median(samples);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const StepFigure figure = stepFigure(10, 1200);
    const double step = figure.medianMs;
    // Contact bookkeeping must grow with the pairs, not faster: four times the boxes and triggers may cost
    // at most 4.5 times as much.
    const StepFigure small = stepFigure(20, 300), large = stepFigure(40, 150);
    const double growth = large.medianMs / small.medianMs;
    std::size_t hits = 0;
    double rays = raysPerMs(hits);
    std::printf(
        "median 60 Hz step, 100 dynamic boxes (%d to %d of them moving after each step) and 200 static "
        "triggers: %.3f ms (budget 0.5 ms): %s\n",
        figure.fewestMoving, figure.mostMoving, step, step <= 0.5 ? "within budget" : "OVER BUDGET");
    std::printf(
        "ray casts against a 50,000-triangle mesh: %.0f per ms (budget at least 1,000 per ms): %s "
        "(%zu hits)\n",
        rays, rays >= 1000 ? "within budget" : "OVER BUDGET", hits);
    std::printf(
        "median step, 400 boxes (%d to %d moving) and 800 triggers: %.3f ms; 1,600 boxes (%d to %d moving) "
        "and 3,200 triggers: %.3f ms; %.2f times as long (budget 4.5): %s\n",
        small.fewestMoving, small.mostMoving, small.medianMs, large.fewestMoving, large.mostMoving,
        large.medianMs, growth, growth <= kGrowthBudget ? "within budget" : "OVER BUDGET");
    return step <= 0.5 && rays >= 1000 && growth <= kGrowthBudget ? 0 : 1;
}
