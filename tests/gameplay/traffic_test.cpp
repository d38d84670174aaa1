// AI cars and hazards on a small road with verges: destinations on the road only, the destination timer and
// the timed destruction, taps, gaze, pause, the left-behind copies and the templates they come from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_types.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_types.hpp"
#include "gameplay/car_ai.hpp"
#include "gameplay/catch_fire.hpp"
#include "gameplay/create_car.hpp"
#include "gameplay/gameplay_types.hpp"
#include "gameplay/random_destroy.hpp"
#include "gaze/gaze_types.hpp"
#include "gaze/vr_event_system.hpp"
#include "gaze/vr_interactive_item.hpp"

namespace gameplay::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// A road 8 m wide along x (area 0) between two verges (area 1), one car on it with its fire, a wreck to leave
// behind, a garage that copies the car, and the switch.
const char* kSceneText = R"({"objects": [
  {"name": "Roads", "components": [{"type": "NavMeshSurface",
    "vertices": [[-60, 0, -4], [60, 0, -4], [60, 0, 4], [-60, 0, 4], [60, 0, 12], [-60, 0, 12],
                 [60, 0, -12], [-60, 0, -12]],
    "polygons": [{"indices": [0, 1, 2, 3], "area": 0}, {"indices": [3, 2, 4, 5], "area": 1},
                 {"indices": [7, 6, 1, 0], "area": 1}]}]},
  {"name": "Car", "rotation": [0, 90, 0], "components": [
    {"type": "NavMeshAgent", "speed": 10, "acceleration": 5, "radius": 1.3, "length": 4.8,
     "vehicleSteering": true, "cornerClearance": 1},
    {"type": "BoxCollider", "size": [1.8, 1.4, 4]},
    {"type": "VRInteractiveItem"},
    {"type": "CarAI", "fire": "Car/Fire", "destroy": "Wreck"}],
   "children": [{"name": "Fire", "active": false}]},
  {"name": "Wreck", "position": [0, -50, 0]},
  {"name": "Garage", "components": [{"type": "CreateCar", "carTemplate": "Car"}]},
  {"name": "Switch", "components": [{"type": "RandomDestroy"}]}
]})";

// Loads a small road scene from text and lets cars drive on it by simulated time. Tests read the
// random intervals a car has drawn and advance the clock relative to them, so they hold for
// whatever values come up. Clicks go straight to an object's handlers, while the gaze test aims a
// real camera. The switch for timed destruction is a static shared by all cars, so the fixture
// clears it before and after each test.
class Traffic : public ::testing::Test {
protected:
    // The types must be known before startScene, since the scene text names its components by
    // type. The fixed seed makes the drawn intervals and destinations repeat from run to run.
    Traffic() {
        engine::registerNavTypes();
        engine::registerPhysicsTypes();
        engine::registerUiTypes();
        GazeInput::registerGazeTypes();
        registerGameplayTypes();
        RandomDestroy::canDestroy = false;
        engine::Random::seed(11);
    }
    // The flag is static and outlives the world, so a test that leaves it on would otherwise make
    // cars burn in tests that follow.
    ~Traffic() override { RandomDestroy::canDestroy = false; }

    // The single frame lets the components start; tests read the drawn times and the agent's
    // destination directly after this call.
    void startScene() {
        ASSERT_TRUE(world.loadSceneText(kSceneText, "Roads"));
        world.frames(1);
    }
    GameObject* find(const std::string& name) { return engine::findObject(name); }
    // Looks the car up by name on every call and dereferences the result unchecked, so it may be
    // called only while the car is still in the scene.
    CarAI& car() { return *find("Car")->getComponent<CarAI>(); }
    engine::NavMeshAgent& agentOf(CarAI& c) { return *c.gameObject().getComponent<engine::NavMeshAgent>(); }
    // Counts living roots with exactly this name. Children are not seen, so a wreck counted here
    // was left at the top level and not under another object.
    int count(const std::string& name) {
        int n = 0;
        for (GameObject* root : world.scene().roots()) n += root->alive() && root->name() == name;
        return n;
    }
    // Sends the click straight to the object, with no pointer position or ray involved, so it
    // works wherever the car has driven.
    void tap(CarAI& c) {
        engine::PointerEventData data;
        engine::EventSystem::execute(c.gameObject(), engine::PointerEvent::PointerClick, data);
    }

    // Must stay above physics, whose initializer uses the world's context; members are built in
    // the order they are declared.
    engine::testing::World world;
    engine::PhysicsWorld& physics = world.context().emplace<engine::PhysicsWorld>();
};

TEST_F(Traffic, EachCarDrawsItsOwnWholeIntervalsAndGoesOnlyToRoadPoints) {
    startScene();
    CreateCar& garage = *find("Garage")->getComponent<CreateCar>();
    // With the original this gives 41 cars, enough for the spread checks below: at least 5 of the
    // 9 whole values from 10 to 18, and 8 of the 20 from 10 to 29.
    for (int i = 0; i < 40; ++i) garage.Createcar();
    world.frames(1);
    std::set<float> navTimes, killTimes;
    for (CarAI* c : engine::findObjectsOfType<CarAI>()) {
        float nav = c->navTimeDrawn(), kill = c->killTimeDrawn();
        // Equal to its own floor means a whole number of seconds.
        EXPECT_EQ(nav, std::floor(nav));
        EXPECT_GE(nav, 10);
        EXPECT_LE(nav, 18);
        EXPECT_EQ(kill, std::floor(kill));
        EXPECT_GE(kill, 10);
        EXPECT_LE(kill, 29);
        navTimes.insert(nav);
        killTimes.insert(kill);
        ASSERT_TRUE(agentOf(*c).hasPath());
        Vector3 to = agentOf(*c).destination();
        // The road reaches from z = -4 to 4 and the verges go on to 12, so a larger z means a
        // verge was picked; the small margin allows for float rounding on the edge.
        EXPECT_LE(std::fabs(to.z), 4 + 1e-3f) << "a destination on a verge, outside area mask 1";
    }
    EXPECT_GE(navTimes.size(), 5u);
    EXPECT_GE(killTimes.size(), 8u);
}

TEST_F(Traffic, ThreeCreatedCarsStartAfreshWithIntervalsOfTheirOwn) {
    startScene();
    // The template's own counter stands at about 5 s when it is copied, so a copied counter would
    // fail the 0.1 s limit below.
    world.advance(5);
    CreateCar& garage = *find("Garage")->getComponent<CreateCar>();
    for (int i = 0; i < 3; ++i) garage.Createcar();
    world.frames(1);
    std::vector<CarAI*> made;
    for (CarAI* c : engine::findObjectsOfType<CarAI>())
        if (c != &car()) made.push_back(c);
    ASSERT_EQ(made.size(), 3u);
    // Pairs are compared because two cars may well share one of the two times; three equal pairs
    // would mean the draws were copied from the template.
    std::set<std::pair<float, float>> draws;
    for (CarAI* c : made) {
        EXPECT_LT(c->sinceDestination(), 0.1f)
            << "the template had driven 5 s; a copy counts from its own start";
        EXPECT_TRUE(agentOf(*c).hasPath());
        draws.insert({c->navTimeDrawn(), c->killTimeDrawn()});
    }
    EXPECT_EQ(draws.size(), 3u) << "each copy drew its own intervals";
}

TEST_F(Traffic, TheDestinationChangesAfterNavTimeAndAFailedQueryKeepsTheOldOne) {
    startScene();
    CarAI& c = car();
    engine::NavMeshAgent& agent = agentOf(c);
    Vector3 first = agent.destination();
    double nav = c.navTimeDrawn();
    // The two steps end 0.1 s before and 0.1 s after the interval, so the change is caught between
    // them.
    world.advance(nav - 0.1);
    EXPECT_EQ(agent.destination(), first);
    world.advance(0.2);
    EXPECT_NE(agent.destination(), first) << "a new destination once myTime passed NavTime";
    EXPECT_LT(c.sinceDestination(), 0.1f);

    // With the road gone, no point of area mask 1 lies within 300 m: the car keeps the way it had.
    Vector3 kept = agent.destination();
    find("Roads")->setActive(false);
    // The new mesh is a single verge strip with area 1, from z = 4 to 12. The query for road
    // points, mask 1, accepts area 0 only and finds nothing here.
    std::vector<Vector3> verges = {{-60, 0, 4}, {60, 0, 4}, {60, 0, 12}, {-60, 0, 12}};
    engine::NavMeshData data;
    data.vertices = verges;
    data.polygons.push_back({engine::List<int>{0, 1, 2, 3}, 1});
    engine::NavMesh::setCurrent(engine::NavMesh::bake(data));
    // The car is moved to the middle of the strip, so that it still stands on a mesh, and is then
    // given its old destination again.
    agent.warp({0, 0, 8});
    agent.setDestination(kept);
    // Longer than one interval, so at least one timed query has failed by the time the checks run.
    world.advance(nav + 0.2);
    // A failed query gives back the destination the agent already has, so setting it changes
    // nothing.
    EXPECT_EQ(c.RandomPosition(), agent.destination());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_TRUE(agent.destination().isFinite());
}

TEST_F(Traffic, TimedDestructionCountsOnlyWhileSwitchedOn) {
    startScene();
    CarAI& c = car();
    RandomDestroy& toggle = *find("Switch")->getComponent<RandomDestroy>();
    float kill = c.killTimeDrawn();
    // 40 s is more than the longest possible killTime of 29 s, so a count that ran while switched
    // off would show as a fire.
    world.advance(40);
    EXPECT_FALSE(c.fire->activeSelf()) << "off: it never burns by itself";
    EXPECT_EQ(c.drivenTowardKill(), 0);

    toggle.Change(true);
    world.advance(kill / 2);
    toggle.Change(false);
    float counted = c.drivenTowardKill();
    EXPECT_NEAR(counted, kill / 2, 0.05f) << "counting from the moment it was switched on";
    world.advance(30);
    // Compared exactly, since a paused count must not gain even one frame.
    EXPECT_EQ(c.drivenTowardKill(), counted) << "off again: the count pauses";
    EXPECT_FALSE(c.fire->activeSelf());

    toggle.Change(true);
    // Both halves add up across the pause: with a killTime of 20 s, 10 s counted before it and 9.9
    // s now make 19.9, so the car does not burn yet.
    world.advance(kill / 2 - 0.1f);
    EXPECT_FALSE(c.fire->activeSelf());
    world.advance(0.2);
    EXPECT_TRUE(c.fire->activeSelf()) << "past killTime it burns";
    // The clock is now 4.9 s past killTime, and the removal is due at 5 s; the next step crosses
    // it.
    world.advance(4.8);
    EXPECT_EQ(count("Car"), 1);
    world.advance(0.2);
    EXPECT_EQ(count("Car"), 0) << "5 s after it caught fire";
    EXPECT_EQ(count("Wreck(Clone)"), 1) << "the later Destroys went with the car";
    // Long enough for a Destroy queued in a later frame of the burning to come due, which would
    // leave a second wreck.
    world.advance(6);
    EXPECT_EQ(count("Wreck(Clone)"), 1);
}

TEST_F(Traffic, ATappedCarBurnsAndGoesTwoSecondsLaterASecondTapChangesNothing) {
    startScene();
    CarAI& c = car();
    world.advance(1);
    tap(c);
    EXPECT_TRUE(c.fire->activeSelf());
    world.advance(1);
    // The first tap at 1 s sets the removal for 3 s. This one at 2 s must neither delay it nor add
    // a wreck at 4 s.
    tap(car());
    world.advance(0.95);
    EXPECT_EQ(count("Car"), 1);
    Vector3 at = car().transform().position();
    world.advance(0.1);
    EXPECT_EQ(count("Car"), 0) << "removed at the first Destroy";
    ASSERT_EQ(count("Wreck(Clone)"), 1);
    world.advance(3);
    EXPECT_EQ(count("Wreck(Clone)"), 1) << "the second Destroy went with the car";
    GameObject* wreck = find("Wreck(Clone)");
    // The position was read up to 0.1 s before the removal, and at the top speed of 10 m/s the car
    // covers at most 1 m in that time.
    EXPECT_LE(Vector3::distance(wreck->transform().position(), at), 1.2f) << "left where the car was";
    EXPECT_EQ(wreck->transform().parent(), nullptr);
}

// Both calls come due in the same frame, so the second must be dropped once the first has removed
// the car.
TEST_F(Traffic, TwoDestroysDueInOneFrameLeaveOneWreck) {
    startScene();
    car().invoke("Destroy", 1);
    car().invoke("Destroy", 1);
    world.advance(1.1);
    EXPECT_EQ(count("Car"), 0);
    EXPECT_EQ(count("Wreck(Clone)"), 1);
}

TEST_F(Traffic, PauseHoldsTheCarAndItsCounters) {
    startScene();
    // Switched on so that both counters are running when the pause begins.
    RandomDestroy::canDestroy = true;
    world.advance(2);
    CarAI& c = car();
    float since = c.sinceDestination(), driven = c.drivenTowardKill();
    Vector3 at = c.transform().position();
    engine::Time::setTimeScale(0);
    // 30 s would pass any drawn interval, so a counter or a car that ignored the time scale would
    // show it.
    world.advance(30);
    EXPECT_EQ(c.sinceDestination(), since);
    EXPECT_EQ(c.drivenTowardKill(), driven);
    EXPECT_EQ(c.transform().position(), at);
    engine::Time::setTimeScale(1);
    world.advance(1);
    // About 3 s in all, below the shortest interval of 10 s, so no new destination resets the
    // counter in between.
    EXPECT_NEAR(c.sinceDestination(), since + 1, 0.05f);
}

TEST_F(Traffic, AGazedCarStandsWhileItsDestinationStillChanges) {
    startScene();
    GameObject& eye = world.create("Eye");
    eye.setTag("MainCamera");
    eye.addComponent<engine::Camera>();
    eye.transform().setPosition({0, 20, -20});
    auto& gaze = world.create("Gaze").addComponent<GazeInput::VREventSystem>();
    // Without this a dwell of 40 s would click the car and set it on fire.
    gaze.autoClick = false;
    CarAI& c = car();
    eye.transform().lookAt(c.transform().position());
    // A few frames for the gaze to settle on the car and select it before its resting place is
    // noted.
    world.frames(3);
    Vector3 held = c.transform().position();
    std::set<std::pair<float, float>> destinations;
    for (int second = 0; second < 40; ++second) {
        eye.transform().lookAt(c.transform().position());
        world.advance(1);
        Vector3 to = agentOf(c).destination();
        destinations.insert({to.x, to.z});
        ASSERT_LE(Vector3::distance(c.transform().position(), held), 0.05f) << "at " << second << " s";
    }
    // Division is cut to a whole number: an interval of 18 s asks for 2 different destinations in
    // 40 s, one of 10 s for 4.
    EXPECT_GE(destinations.size(), static_cast<std::size_t>(40 / c.navTimeDrawn()));
    EXPECT_FALSE(c.fire->activeSelf());

    eye.transform().lookAt({0, 60, 100});
    world.advance(2);
    // With an acceleration of 5 m/s², 2 s are ample for more than a metre.
    EXPECT_GT(Vector3::distance(c.transform().position(), held), 1) << "deselected, it drives on";
}

TEST_F(Traffic, DestroyedTemplatesAreAWarningAndNoCopy) {
    startScene();
    engine::destroyImmediate(*find("Wreck"));
    CreateCar& garage = *find("Garage")->getComponent<CreateCar>();
    tap(car());
    world.advance(2.1);
    EXPECT_EQ(count("Car"), 0) << "the car still goes";
    EXPECT_TRUE(
        world.logged("CarAI on \"Car\": \"destroy\" names an object that was destroyed; it is left out"));
    // The template is the scene's own car, which went just before, so the garage has nothing to
    // copy.
    garage.Createcar();
    world.frames(1);
    EXPECT_TRUE(engine::findObjectsOfType<CarAI>().empty());
    EXPECT_TRUE(world.logged(
        "CreateCar on \"Garage\": \"carTemplate\" names an object that was destroyed; it is left out"));
}

TEST_F(Traffic, ACarWhoseFireWasDestroyedWarnsOnceAndStillGoes) {
    startScene();
    RandomDestroy::canDestroy = true;
    engine::destroyImmediate(*car().fire);
    // Clears what was logged so far, so that the count below covers the burning alone.
    world.clearLog();
    // Stops 3 s past killTime, while the car is still there; the missing fire may be reported once
    // in that time, not once a frame. The next 2.5 s pass the removal at 5 s.
    world.advance(car().killTimeDrawn() + 3);
    auto lines = world.logLines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("\"fire\" names an object") != l.npos; }),
        1);
    world.advance(2.5);
    EXPECT_EQ(count("Car"), 0);
    EXPECT_EQ(count("Wreck(Clone)"), 1);
}

// Uses the type registration and lookups of Traffic but not its scene text: the world holds just
// what crate() puts there.
class Hazards : public Traffic {
protected:
    // A crate that catches fire, its fire and its ashes as templates below the ground.
    CatchFire& crate() {
        // The templates are real objects in the world, so tests count the copies by their
        // "(Clone)" names.
        GameObject& flames = world.create("Flames");
        flames.transform().setPosition({0, -50, 0});
        GameObject& ashes = world.create("Ashes");
        ashes.transform().setPosition({0, -50, 0});
        GameObject& box = world.create("Crate");
        // An off-centre place and a turn, so that a copy left at the origin or at the template's
        // place is noticed.
        box.transform().setPositionAndRotation({3, 0, 2}, engine::Quaternion::euler(0, 30, 0));
        auto& hazard = box.addComponent<CatchFire>();
        hazard.fire = flames;
        hazard.destroy = ashes;
        return hazard;
    }
};

TEST_F(Hazards, ACrateIsAGazeTargetThatBurnsAndIsReplacedFiveSecondsAfterItsTap) {
    CatchFire& hazard = crate();
    GameObject& box = hazard.gameObject();
    // The fixture adds neither component; both come with CatchFire, so a bare object becomes
    // something the gaze can hit.
    EXPECT_NE(box.getComponent<GazeInput::VRInteractiveItem>(), nullptr);
    EXPECT_NE(box.getComponent<engine::BoxCollider>(), nullptr);
    world.frames(1);
    engine::PointerEventData data;
    engine::EventSystem::execute(box, engine::PointerEvent::PointerClick, data);
    GameObject* fire = find("Flames(Clone)");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->transform().position(), box.transform().position());
    // The fire is a root of its own and not a child of the crate.
    EXPECT_EQ(fire->transform().parent(), nullptr);
    world.advance(4.9);
    EXPECT_EQ(count("Crate"), 1);
    world.advance(0.2);
    EXPECT_EQ(count("Crate"), 0);
    EXPECT_EQ(count("Ashes(Clone)"), 1);
    EXPECT_LE(Vector3::distance(find("Ashes(Clone)")->transform().position(), {3, 0, 2}), 1e-4f);
}

TEST_F(Hazards, DestroyedFireAndAshesAreWarningsAndTheCrateStillGoes) {
    CatchFire& hazard = crate();
    world.frames(1);
    engine::destroyImmediate(*hazard.fire);
    engine::destroyImmediate(*hazard.destroy);
    engine::PointerEventData data;
    engine::EventSystem::execute(hazard.gameObject(), engine::PointerEvent::PointerClick, data);
    // Queued next to the Destroy from the tap, which is due at 5 s; the wait runs past both, and
    // neither may fail over the lost templates.
    hazard.invoke("Destroy", 0.5f);
    world.advance(5.1);
    EXPECT_EQ(count("Crate"), 0);
    EXPECT_TRUE(world.logged("CatchFire on \"Crate\": \"fire\" names an object that was destroyed"));
    EXPECT_TRUE(world.logged("CatchFire on \"Crate\": \"destroy\" names an object that was destroyed"));
}

}  // namespace
}  // namespace gameplay::testing
