// The shipped gameplay scene with every system the game runs, driven from the keyboard as a newcomer
// would: test 1's start routine must be done in its order before the car drives to the flag.
#include <gtest/gtest.h>

#include <string>

#include "app/engine_services.hpp"
#include "app/register_types.hpp"
#include "engine/assets/asset_paths.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/screen.hpp"
#include "engine/input/key_code.hpp"
#include "engine/testing/world.hpp"
#include "gameplay/gam_manager.hpp"

namespace {

using engine::KeyCode;

class GameplayScene : public ::testing::Test {
protected:
    GameplayScene() {
        app::registerAllTypes();
        app::installEngineServices(world.context(), true, {});
        engine::Screen::setSize(1280, 720);
        world.runtime().scenes().setBuildList({"Menu", "GamePlay"});
        world.store().setInt("ModeNo", 1);
        std::string error;
        auto text = engine::readTextFile(engine::Assets::scenePath("GamePlay"), error);
        EXPECT_TRUE(text) << error;
        if (text) {
            EXPECT_TRUE(world.loadSceneText(*text, "GamePlay"));
        }
        world.advance(9);  // test 1's cut-scene
    }
    void tap(KeyCode key) {
        world.script().key(key, true);
        world.frames(1);
        world.script().key(key, false);
        world.frames(1);
    }
    // Holds the throttle for `seconds`; returns how far the car got along the road.
    float drive(double seconds) {
        float from = car().transform().position().z;
        world.script().key(KeyCode::Up, true);
        world.advance(seconds);
        world.script().key(KeyCode::Up, false);
        world.frames(1);
        return car().transform().position().z - from;
    }
    engine::GameObject& car() { return *gameplay::GamManager::instance->player; }
    bool completed() { return gameplay::GamManager::instance->completePanel->activeInHierarchy(); }

    engine::testing::World world;
};

TEST_F(GameplayScene, TheHandBrakeAloneDoesNotStartTestOneButTheRoutineInOrderDoes) {
    tap(KeyCode::H);
    tap(KeyCode::B);
    EXPECT_LT(drive(8), 0.1f);
    world.advance(6);
    EXPECT_FALSE(completed());

    tap(KeyCode::E);
    tap(KeyCode::B);
    tap(KeyCode::H);
    EXPECT_GT(drive(8), 50);
    world.advance(5);
    EXPECT_TRUE(completed());
}

}  // namespace
