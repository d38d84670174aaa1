// The Editor scene's options panel driven as a player does: the pointer on a toggle's box, its check mark
// or its label flips the option the toggle shows.
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/asset_paths.hpp"
#include "engine/core/screen.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/render_types.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"
#include "editing/editing_types.hpp"
#include "gizmo/gizmo_types.hpp"
#include "packages/colorpicker/colorpicker_types.hpp"
#include "gizmo/state_pattern_gizmo.hpp"

namespace gizmo::test {
namespace {

// Loads the real Editor scene into a headless world and clicks its options panel with scripted
// pointer input. A click passes through the UI system to a toggle, and the test reads the effect
// on the StatePatternGizmo found in the scene. The component types are registered before the scene
// text is loaded, and the physics world and UI system, being members, exist before the constructor
// body runs. One frame after loading precedes the first click.
class EditorPanel : public ::testing::Test {
protected:
    EditorPanel() {
        engine::registerRenderTypes();
        engine::registerUiTypes();
        engine::registerPhysicsTypes();
        registerGizmoTypes();
        colorpicker::registerColorPickerTypes();
        editing::registerEditingTypes();
        // The height has to agree with the 720 that clickOn uses to flip the pointer's y.
        engine::Screen::setSize(1280, 720);
        auto path = engine::Assets::scenePath("Editor");
        std::string error;
        auto text = engine::readTextFile(path, error);
        EXPECT_TRUE(text) << error;
        // The text is dereferenced only if it was read. A constructor cannot use the ASSERT
        // macros, so the outcome is kept in a flag that the test asserts first.
        loaded = text && world.loadSceneText(*text, "Editor");
        world.frames(1);
    }

    // Presses and releases the left button over the middle of the object at `path`, moving there first.
    void clickOn(const std::string& path) {
        engine::GameObject* go = engine::findObject(path);
        // A failed ASSERT leaves only this helper, and the calling test carries on with its next
        // line.
        ASSERT_NE(go, nullptr) << path;
        engine::Vector2 at = go->getComponent<engine::RectTransform>()->screenRect().center();
        // screenRect counts y from the bottom and the script from the top, so a centre at y 700 is
        // sent as 20.
        world.script().mouseMoveTopLeft(at.x, 720 - at.y);
        world.frames(1);
        // Move, press and release each get a frame of their own, so the UI sees them as three
        // separate states.
        world.script().mouseButton(0, true);
        world.frames(1);
        world.script().mouseButton(0, false);
        world.frames(1);
    }

    engine::testing::World world;
    engine::PhysicsWorld& physics = world.context().emplace<engine::PhysicsWorld>();
    engine::UiSystem& ui = world.context().emplace<engine::UiSystem>();
    bool loaded = false;
};

TEST_F(EditorPanel, TheOptionTogglesFlipByTheirBoxCheckMarkAndLabel) {
    ASSERT_TRUE(loaded);
    auto* gizmo = engine::findObjectOfType<StatePatternGizmo>();
    ASSERT_NE(gizmo, nullptr);
    auto* global = engine::findObject("Canvas/Options/Global")->getComponent<engine::Toggle>();
    // The clicks only flip values, so the later expectations hold only if the scene starts with
    // Global off and contact needed.
    ASSERT_FALSE(gizmo->GlobalLocation);
    ASSERT_TRUE(gizmo->NeedContactToTurn);

    clickOn("Canvas/Options/Global/Box");
    EXPECT_TRUE(gizmo->GlobalLocation) << "a click on the box";
    EXPECT_TRUE(global->isOn());
    clickOn("Canvas/Options/Global/Label");
    EXPECT_FALSE(gizmo->GlobalLocation) << "a click on the label";
    EXPECT_FALSE(global->isOn());

    clickOn("Canvas/Options/Contact/Label");
    // The click that switches this toggle on makes the field false, so the toggle shows the
    // opposite of NeedContactToTurn, unlike the Global one.
    EXPECT_FALSE(gizmo->NeedContactToTurn);
    clickOn("Canvas/Options/Contact/Box/Check");  // shown now that the toggle is on
    EXPECT_TRUE(gizmo->NeedContactToTurn) << "a click on the check mark";
    EXPECT_FALSE(gizmo->GlobalLocation) << "the other option stays";
    // Any logged line fails the test, including one written while the scene was loading.
    for (const std::string& line : world.logLines()) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace gizmo::test
