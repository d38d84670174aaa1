// A headless gameplay scene for the tests: the manager with its panels, cameras and canvases, three level
// contents with their start markers (the third with traffic), the timer with its labels, and the player car
// with its rules, all loaded from scene text so the registered names are exercised too.
#pragma once

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_types.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_types.hpp"
#include "gameplay/complection_panel.hpp"
#include "gameplay/gam_manager.hpp"
#include "gameplay/gameplay_types.hpp"
#include "gameplay/player_script.hpp"
#include "gameplay/timer_script.hpp"
#include "packages/cinematic/cinematic_types.hpp"
#include "packages/tween/tween_animation.hpp"
#include "packages/tween/tween_types.hpp"
#include "packages/vehicle/car_controller.hpp"
#include "packages/vehicle/vehicle_types.hpp"
#include "tests/scene_path.hpp"

namespace gameplay::testing {

// Paths in this text start at a root object, so Canvas/Failed/Time and Canvas/Complete/Time are
// two labels although both objects are called Time. Positions in the lists count from zero:
// trafficLevels 2 marks the third entry of levels. The starting active flags matter as much as the
// names, since a test sees a switch only if the object starts the other way: E1, E2, E4, E6 and E7
// start off, E0 and E3 start on, and both tween animations start disabled. Renaming or moving an
// object means changing the paths used by the components and by the tests.
inline const char* kSceneText = R"({"objects": [
  {"name": "Manager", "components": [{"type": "GamManager",
    "levelFail": "Canvas/Failed", "completePanel": "Canvas/Complete", "pausepanel": "Canvas/Pause",
    "levels": ["Levels/Test1", "Levels/Test2", "Levels/Test3"],
    "playerPos": ["Levels/Start1", "Levels/Start2", "Levels/Start3"],
    "player": "Car", "driveCam": "DriveCam", "mainCanvus": "Canvas", "driveCanvus": "DriveCanvas",
    "cutsceneBrainCam": "CutsceneCam", "levelManager": "Levels", "levelNoText": "Canvas/Title",
    "nextLevelButton": "Canvas/Complete/Next", "traffic": "Traffic", "trafficLevels": [2]}]},
  {"name": "Traffic", "active": false},
  {"name": "Timer", "components": [{"type": "TimerScript", "TimerTxt": "Canvas/Time",
    "failedPanelText": "Canvas/Failed/Time", "ComplectionPanelText": "Canvas/Complete/Time"}]},
  {"name": "Levels", "children": [
    {"name": "Test1", "active": false}, {"name": "Test2", "active": false}, {"name": "Test3", "active": false},
    {"name": "Start1", "position": [0, 0, 0]}, {"name": "Start2", "position": [50, 0, 0], "rotation": [0, 90, 0]},
    {"name": "Start3", "position": [0, 0, 80]}]},
  {"name": "DriveCam"}, {"name": "DriveCanvas"}, {"name": "CutsceneCam", "active": false},
  {"name": "Canvas", "children": [
    {"name": "Title", "components": [{"type": "Text", "text": "title"}]},
    {"name": "Time", "components": [{"type": "Text"}]},
    {"name": "Pause", "active": false},
    {"name": "Failed", "active": false, "components": [{"type": "failedPanelScript", "rewardedCoins": "Canvas/Failed/Coins",
       "ruleText": "Canvas/Failed/Rule"}],
     "children": [{"name": "Time", "components": [{"type": "Text"}]}, {"name": "Coins", "components": [{"type": "Text"}]},
                  {"name": "Rule", "components": [{"type": "Text"}]}]},
    {"name": "Complete", "active": false, "components": [{"type": "ComplectionPanel", "coinsText": "Canvas/Complete/Coins"}],
     "children": [{"name": "Time", "components": [{"type": "Text"}]}, {"name": "Coins", "components": [{"type": "Text"}]},
                  {"name": "Next"}]},
    {"name": "Start", "active": false},
    {"name": "SeatBelt", "components": [{"type": "TweenAnimation", "enabled": false}]},
    {"name": "HandBrake", "components": [{"type": "TweenAnimation", "enabled": false}]},
    {"name": "Signal", "active": false},
    {"name": "LaneAlert", "active": false}, {"name": "WrongTurnAlert", "active": false},
    {"name": "Instruction1", "active": false}, {"name": "Instruction2", "active": false},
    {"name": "Instruction3", "active": false}]},
  {"name": "EngineSound", "components": [{"type": "AudioSource"}]},
  {"name": "Beep", "components": [{"type": "AudioSource"}]},
  {"name": "Extras", "children": [{"name": "E0"}, {"name": "E1", "active": false}, {"name": "E2", "active": false},
    {"name": "E3"}, {"name": "E4", "active": false}, {"name": "E5"}, {"name": "E6", "active": false},
    {"name": "E7", "active": false}]},
  {"name": "Car", "components": [
    {"type": "Rigidbody", "mass": 1000, "useGravity": false},
    {"type": "BoxCollider", "size": [2, 1, 4]},
    {"type": "CarController", "wheels": ["Car/FL", "Car/FR", "Car/RL", "Car/RR"]},
    {"type": "PlayerScript", "startButton": "Canvas/Start", "seatBeltButton": "Canvas/SeatBelt",
     "handBreakButton": "Canvas/HandBrake", "engineStartSound": "EngineSound", "beepAlert": "Beep",
     "signalLightOn": "Canvas/Signal", "alertMassages": ["Canvas/LaneAlert", "Canvas/WrongTurnAlert"],
     "instructionsMassages": ["Canvas/Instruction1", "Canvas/Instruction2", "Canvas/Instruction3"],
     "gameExtraThings": ["Extras/E0", "Extras/E1", "Extras/E2", "Extras/E3", "Extras/E4", "Extras/E5",
                         "Extras/E6", "Extras/E7"]}],
   "children": [{"name": "FL", "position": [-1, -0.3, 1.5]}, {"name": "FR", "position": [1, -0.3, 1.5]},
                {"name": "RL", "position": [-1, -0.3, -1.5]}, {"name": "RR", "position": [1, -0.3, -1.5]}]}
]})";

// The mode and the level go into the store before startScene, because the manager chooses the test
// to serve from them as the scene starts. After that a test acts through the accessors, or passes
// a zone straight to the rules, and reads the result from the active flags, the labels and the
// store.
class GameplayTest : public ::testing::Test {
protected:
    // The scene text names its components by type, such as TimerScript or BoxCollider, so the
    // types have to be registered before loadSceneText reads it. The members are built before this
    // body runs, which is why world can already be used here.
    GameplayTest() {
        engine::registerUiTypes();
        engine::registerPhysicsTypes();
        engine::registerAudioTypes();
        tween::registerTweenTypes();
        cinematic::registerCinematicTypes();
        vehicle::registerVehicleTypes();
        registerGameplayTypes();
        world.runtime().scenes().setBuildList({"Menu", "GamePlay"});
    }

    // Loads the scene with the store as given and runs its first frame.
    void startScene() {
        // ASSERT_TRUE returns from startScene alone, so after a failed load the calling test still
        // goes on to its next line.
        ASSERT_TRUE(world.loadSceneText(kSceneText, "GamePlay"));
        // The first frame brings the scene to the state the tests start from; the timer's label,
        // for instance, then reads 00:01.
        world.frames(1);
    }

    // By path from a root, active or not; a missing object fails the test at once.
    engine::GameObject& object(const std::string& path) {
        return engine::testing::objectAtPath(world.scene(), path);
    }
    // Takes the parents into account: with Levels switched off, Levels/Test1 is not shown whatever
    // its own flag says. Use activeSelf on the object when only its own flag counts.
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    // Works on hidden objects too, so the labels of a closed panel can be read. The object must
    // have a Text, because the pointer is used without a check.
    std::string label(const std::string& path) { return object(path).getComponent<engine::Text>()->text; }

    // These accessors look the object up on each call, so a test that calls startScene again in a
    // loop gets the component of the scene loaded last, where a reference kept from before the
    // load would not follow.
    GamManager& manager() { return *object("Manager").getComponent<GamManager>(); }
    PlayerScript& rules() { return *object("Car").getComponent<PlayerScript>(); }
    TimerScript& timer() { return *object("Timer").getComponent<TimerScript>(); }
    engine::Rigidbody& body() { return *object("Car").getComponent<engine::Rigidbody>(); }
    vehicle::CarController& controller() { return *object("Car").getComponent<vehicle::CarController>(); }

    // A zone with `tag`, away from the car so that only the calls the test makes reach the rules; an
    // end point gets the two children its rule switches.
    engine::Collider& zone(const std::string& tag) {
        // The name is built from the tag, so a test can reach the zone and its children by path,
        // as in "EndPoint zone/After".
        engine::GameObject& z = world.create(tag + " zone");
        z.setTag(tag);
        z.transform().setPosition({0, 0, 500});
        auto& collider = z.addComponent<engine::BoxCollider>();
        collider.isTrigger = true;
        // Both children are made for every tag, not just the end point. Before starts on and After
        // starts off, so the end point's rule has to change both flags for its row to hold.
        world.create("Before", &z.transform());
        world.create("After", &z.transform()).setActive(false);
        return collider;
    }
    // Reads what was really written to the store, which a test can then compare with the manager's
    // own Coins field.
    int stored(const std::string& key) { return world.store().getInt(key); }

    // Must stay above physics: members are initialised in the order they are declared, and the
    // next one already uses this world's context.
    engine::testing::World world;
    // Emplaced while the fixture is being built, so the physics world is there before a scene with
    // a Rigidbody loads. The context owns it; this is only a reference.
    engine::PhysicsWorld& physics = world.context().emplace<engine::PhysicsWorld>();
};

}  // namespace gameplay::testing
