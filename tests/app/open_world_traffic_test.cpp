// The gameplay scene's traffic in the open world, headless with every system the game runs: a minute of its
// twenty cars on the roads, and the "Create car" button's cars.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "app/engine_services.hpp"
#include "app/register_types.hpp"
#include "engine/assets/asset_paths.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/testing/world.hpp"
#include "gameplay/car_ai.hpp"
#include "gameplay/create_car.hpp"
#include "gameplay/random_destroy.hpp"

namespace {

using engine::Vector3;
using gameplay::CarAI;

// Whether two cars' footprints (1.8 m by 4 m, centred on their objects, along their facing) overlap, by the
// separating axes of the two rectangles.
bool footprintsOverlap(const engine::Transform& a, const engine::Transform& b) {
    // Half of the 1.8 m by 4 m footprint, because extents are measured from the car's centre.
    const float halfWidth = 0.9f, halfLength = 2.0f;
    Vector3 ar = a.right(), af = a.forward(), br = b.right(), bf = b.forward();
    Vector3 d = b.position() - a.position();
    // Drops the height and restores unit length, so a car pitched on a slope keeps its full
    // footprint on the ground plane.
    auto flat = [](Vector3 v) { return Vector3{v.x, 0, v.z}.normalized(); };
    // Two rectangles that do not overlap have a gap along one of their own edge directions, so
    // these four axes are enough.
    const std::array<Vector3, 4> axes = {flat(ar), flat(af), flat(br), flat(bf)};
    for (Vector3 axis : axes) {
        // Half the length of a rectangle's shadow on the axis. For two parallel cars side by side
        // the right axis gives 0.9 + 0 for each, so centres 1.7 m apart overlap (1.7 <= 1.8) and
        // 1.9 m apart do not.
        auto reach = [&](Vector3 right, Vector3 forward) {
            return halfWidth * std::fabs(Vector3::dot(flat(right), axis)) +
                   halfLength * std::fabs(Vector3::dot(flat(forward), axis));
        };
        // One axis with a gap settles it. The comparison is strict, so footprints that just touch
        // count as overlapping.
        if (std::fabs(Vector3::dot(Vector3{d.x, 0, d.z}, axis)) > reach(ar, af) + reach(br, bf)) return false;
    }
    return true;
}

class OpenWorldTraffic : public ::testing::Test {
protected:
    OpenWorldTraffic() {
        app::registerAllTypes();
        app::installEngineServices(world.context(), true, {});
        world.runtime().scenes().setBuildList({"Menu", "GamePlay"});
        world.store().setInt("ModeNo", 3);
        // A static member outlives the fixture, so it is set again for each test.
        gameplay::RandomDestroy::canDestroy = false;
        // Seeded before the scene loads, so that draws made while loading and driving repeat from
        // run to run.
        engine::Random::seed(2024);
        std::string error;
        auto text = engine::readTextFile(engine::Assets::scenePath("GamePlay"), error);
        EXPECT_TRUE(text) << error;
        if (text) {
            EXPECT_TRUE(world.loadSceneText(*text, "GamePlay"));
        }
        world.frames(1);
    }

    engine::testing::World world;
};

TEST_F(OpenWorldTraffic, TwentyCarsDriveAMinuteOnTheRoadsWithoutOverlapping) {
    std::vector<CarAI*> cars = engine::findObjectsOfType<CarAI>();
    ASSERT_EQ(cars.size(), 20u);
    const engine::NavMesh& roads = *engine::NavMesh::current();
    auto agentOf = [](CarAI* car) { return car->gameObject().getComponent<engine::NavMeshAgent>(); };
    // given starts at 1 for the destination a car already has; later ones are counted as they
    // appear.
    std::vector<int> reached(cars.size(), 0), given(cars.size(), 1);
    std::vector<bool> atEnd(cars.size(), false);
    std::vector<float> since(cars.size(), 0);
    std::vector<Vector3> windowStart(cars.size());
    for (int frame = 0; frame < 3600; ++frame) {
        if (frame % 300 == 0) {
            // Every 5 s some of the traffic has driven on: the roads never lock up for good, not even at the
            // roundabout or in the dead end.
            if (frame > 0) {
                int moved = 0;
                // Counts cars now more than 5 m in a straight line from where the window began.
                // Three of twenty suffice, since others may be queueing.
                for (std::size_t i = 0; i < cars.size(); ++i)
                    moved += Vector3::distance(cars[i]->transform().position(), windowStart[i]) > 5;
                EXPECT_GE(moved, 3) << "in the 5 s before frame " << frame;
            }
            // Taken after the check above and before the next step, so each window covers exactly
            // 300 frames.
            for (std::size_t i = 0; i < cars.size(); ++i) windowStart[i] = cars[i]->transform().position();
        }
        world.frames(1);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            const engine::Transform& t = cars[i]->transform();
            engine::NavMeshHit hit;
            ASSERT_TRUE(roads.findNearest(t.position(), hit, 0.5f, 1))
                << cars[i]->gameObject().name() << " left the road at frame " << frame;
            // Starting at i + 1 tests each pair once, 190 pairs a frame for twenty cars.
            for (std::size_t j = i + 1; j < cars.size(); ++j) {
                ASSERT_FALSE(footprintsOverlap(t, cars[j]->transform()))
                    << cars[i]->gameObject().name() << " and " << cars[j]->gameObject().name()
                    << " overlap at frame " << frame;
            }
            // The time since the last destination grows until a new one is given, so a value lower
            // than the previous frame's marks a new destination.
            if (cars[i]->sinceDestination() < since[i]) ++given[i];
            since[i] = cars[i]->sinceDestination();
            bool standsAtEnd = agentOf(cars[i])->reachedEnd();
            // Counts the moment of arrival, not the frames spent standing there: a car at its end
            // for 60 frames in a row adds one.
            reached[i] += standsAtEnd && !atEnd[i];
            atEnd[i] = standsAtEnd;
        }
    }
    int total = 0, offered = 0;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        total += reached[i];
        offered += given[i];
        // With the longest interval, new destinations come at 18, 36 and 54 s, which with the
        // first makes four.
        EXPECT_GE(given[i], 4) << cars[i]->gameObject().name() << ": a new destination every 10 to 18 s";
    }
    std::printf("destinations reached in 60 s: %d of the %d given; by car:", total, offered);
    for (int r : reached) std::printf(" %d", r);
    std::printf("\n");
    EXPECT_GE(total, 15);
}

TEST_F(OpenWorldTraffic, CreateCarPressedThreeTimesAddsThreeCarsWithIntervalsOfTheirOwn) {
    gameplay::CreateCar& button = *engine::findObjectOfType<gameplay::CreateCar>();
    std::size_t before = engine::findObjectsOfType<CarAI>().size();
    // No frame runs between the presses, so the three cars must draw different intervals although
    // they are made at the same moment.
    for (int press = 0; press < 3; ++press) button.Createcar();
    world.frames(1);
    std::vector<CarAI*> made;
    // The clone's name separates the new cars from those the scene already had.
    for (CarAI* car : engine::findObjectsOfType<CarAI>())
        if (car->gameObject().name() == "TrafficCar(Clone)") made.push_back(car);
    EXPECT_EQ(engine::findObjectsOfType<CarAI>().size(), before + 3);
    ASSERT_EQ(made.size(), 3u);
    std::set<std::pair<float, float>> draws;
    for (CarAI* car : made) draws.insert({car->navTimeDrawn(), car->killTimeDrawn()});
    // A set drops equal pairs, so three entries mean that no two cars share both times.
    EXPECT_EQ(draws.size(), 3u);
    // Longer than the 18 s a destination can last, so each car has had time to get under way.
    world.advance(20);
    for (CarAI* car : made) {
        EXPECT_TRUE(car->gameObject().alive());
        EXPECT_GT(Vector3::distance(car->transform().position(), {1.75f, 0.01f, 30}), 5)
            << "the three drove off from where they were made";
    }
}

}  // namespace
