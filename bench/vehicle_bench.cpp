// Raycast vehicles on one core: 100 player-style cars driving on a plane, each with its controller reading
// input and placing its wheels; one 60 Hz frame divided by the cars (budget 5 µs per car).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/bench_figures.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/testing/world.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/vehicle_types.hpp"

namespace {

using namespace engine;

constexpr int kCars = 100;
constexpr double kBudgetUs = 5;

// A 10 x 10 grid of cars 20 m apart with throttle and full right lock held, so each one circles on its
// own ground, rolling and leaning on its suspension, and none meets another.
struct Fleet {
    testing::World world;
    PhysicsWorld& physics = world.context().emplace<PhysicsWorld>();
    std::vector<vehicle::CarController*> cars;

    Fleet() {
        registerPhysicsTypes();
        vehicle::registerVehicleTypes();
        GameObject& ground = world.create("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<BoxCollider>().size = {2000, 1, 2000};
        for (int i = 0; i < kCars; ++i) {
            GameObject& car = world.create("Car");
            car.transform().setPosition(
                {static_cast<float>(i % 10) * 20, 0.75f, static_cast<float>(i / 10) * 20});
            car.addComponent<BoxCollider>().size = {1.8f, 0.6f, 4};
            auto& controller = car.addComponent<vehicle::CarController>();
            car.getComponent<Rigidbody>()->mass = 1000;
            for (Vector3 spot : {Vector3{-0.8f, -0.35f, 1.3f}, Vector3{0.8f, -0.35f, 1.3f},
                                 Vector3{-0.8f, -0.35f, -1.3f}, Vector3{0.8f, -0.35f, -1.3f}}) {
                GameObject& wheel = world.create("Wheel", &car.transform());
                wheel.transform().setLocalPosition(spot);
                controller.wheels.push_back(Ref<GameObject>(wheel));
            }
            cars.push_back(&controller);
        }
        world.script().key(KeyCode::Up, true);
        world.script().key(KeyCode::Right, true);
        world.advance(1);
    }
};

void BM_FrameWith100Cars(benchmark::State& state) {
    Fleet fleet;
    for (auto _ : state) fleet.world.frames(1);
    state.counters["us_per_car"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCars,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith100Cars)->Unit(benchmark::kMicrosecond);

// The figure the budget is judged by: the median frame over many, per car.
double medianUsPerCar(float& slowest) {
    Fleet fleet;
    std::vector<double> samples;
    for (int i = 0; i < 1200; ++i) {
        auto start = std::chrono::steady_clock::now();
        fleet.world.frames(1);
        samples.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
            kCars);
    }
    slowest = 1e9f;
    for (auto* car : fleet.cars) slowest = std::min(slowest, car->speed());
    return bench::median(samples);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    float slowest = 0;
    double perCar = medianUsPerCar(slowest);
    std::printf(
        "median 60 Hz frame with %d raycast vehicles driving: %.2f us per car (budget %.0f us): %s "
        "(slowest car %.1f m/s)\n",
        kCars, perCar, kBudgetUs, perCar <= kBudgetUs ? "within budget" : "OVER BUDGET", slowest);
    return perCar <= kBudgetUs ? 0 : 1;
}
