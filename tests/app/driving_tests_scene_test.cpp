// The shipped gameplay scene's driving tests as data: every test is complete (start point, cut-scene,
// instruction zone and message, end point), its end point swaps the right flags, and the menu's level panel
// offers each one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/register_types.hpp"
#include "engine/assets/asset_paths.hpp"
#include "engine/core/runtime.hpp"
#include "engine/testing/world.hpp"
#include "gameplay/gam_manager.hpp"
#include "gameplay/player_script.hpp"
#include "gameplay/stop_cut_scene.hpp"
#include "tests/scene_path.hpp"

namespace {

using engine::GameObject;

// Objects in the hierarchy under `root` (itself included) whose tag is `tag`, active or not.
void collectTagged(GameObject& root, const std::string& tag, std::vector<GameObject*>& out) {
    if (root.tag() == tag) out.push_back(&root);
    for (engine::Transform* child : root.transform().children()) collectTagged(child->gameObject(), tag, out);
}

class ShippedScenes : public ::testing::Test {
protected:
    ShippedScenes() { app::registerAllTypes(); }

    bool load(const std::string& name) {
        std::string error;
        auto text = engine::readTextFile(engine::Assets::scenePath(name), error);
        EXPECT_TRUE(text) << error;
        return text && world.loadSceneText(*text, name);
    }

    engine::testing::World world;
};

TEST_F(ShippedScenes, EveryDrivingTestHasItsStartCutSceneInstructionAndAnEndPointThatSwapsItsFlags) {
    ASSERT_TRUE(load("GamePlay"));
    auto* manager = engine::findObjectOfType<gameplay::GamManager>(true);
    auto* rules = engine::findObjectOfType<gameplay::PlayerScript>(true);
    ASSERT_TRUE(manager && rules);
    ASSERT_GE(manager->levels.length(), 12);
    EXPECT_EQ(manager->playerPos.length(), manager->levels.length());
    EXPECT_EQ(rules->instructionsMassages.length(), manager->levels.length());
    for (int i = 0; i < manager->levels.length(); ++i) {
        GameObject& level = *manager->levels[i];
        SCOPED_TRACE(level.name());
        std::vector<GameObject*> ends, instructions;
        collectTagged(level, "EndPoint", ends);
        collectTagged(level, "Instruction", instructions);
        EXPECT_FALSE(instructions.empty());
        ASSERT_EQ(ends.size(), 1u);
        // Arriving hides child 0 and shows child 1: the flag gives way to the finished flag.
        engine::Transform& end = ends.front()->transform();
        ASSERT_GE(end.childCount(), 2);
        EXPECT_EQ(end.getChild(0).gameObject().name(), "Flag");
        EXPECT_TRUE(end.getChild(0).gameObject().activeSelf());
        EXPECT_EQ(end.getChild(1).gameObject().name(), "Finished");
        EXPECT_FALSE(end.getChild(1).gameObject().activeSelf());
        auto* cut = level.getComponentInChildren<gameplay::StopCutScene>(true);
        ASSERT_TRUE(cut);
        EXPECT_LE(cut->stopCutsceneTimer, 8);
        EXPECT_LT(engine::Vector3::distance(manager->playerPos[i]->transform().position(), end.position()),
                  250)
            << "a short route";
    }
}

TEST_F(ShippedScenes, TheLevelPanelHasACardForEveryDrivingTest) {
    ASSERT_TRUE(load("GamePlay"));
    int tests = engine::findObjectOfType<gameplay::GamManager>(true)->levels.length();
    ASSERT_TRUE(load("Menu"));
    for (int i = 1; i <= tests; ++i)
        engine::testing::objectAtPath(world.scene(), "Canvas/Level Panel/Test" + std::to_string(i));
}

}  // namespace
