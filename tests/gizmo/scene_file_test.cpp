// The gizmo's components as a scene file carries them: tuning fields, keys by name, a layer mask by layer
// names, and the options panel bound to its toggle.
#include <gtest/gtest.h>

#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_types.hpp"
#include "gizmo/gizmo_selection.hpp"
#include "gizmo/load_level.hpp"
#include "gizmo_fixture.hpp"

namespace gizmo::test {
namespace {

// Loads a scene from text and checks that the components got their fields, then follows one event
// through the wiring the scene describes. The types are registered before loading, because the
// scene refers to them by name. Switching the toggle calls toggleGlobal on the panel, which in
// turn sets GlobalLocation on the camera's gizmo.
TEST(GizmoSceneFile, LoadsTheControllerSelectionAndPanelByTheirNames) {
    engine::testing::World world;
    registerGizmoTypes();
    engine::registerUiTypes();
    // "Global" names "Panel" before that object is listed, so references have to resolve whatever
    // the order of the objects. A layer mask may be a list mixing names and numbers, here bits 8
    // and 3, or one number taken as the whole mask.
    ASSERT_TRUE(world.loadSceneText(R"({"layers": {"8": "Selectable"}, "objects": [
      {"name": "Camera", "tag": "MainCamera", "components": [
        {"type": "Camera"},
        {"type": "StatePatternGizmo", "Spread": 0.75, "ScaleOption": "Alpha4", "SelectedColor": [0, 1, 1, 0.5]},
        {"type": "GizmoSelection", "DynamicLayer": ["Selectable", 3]}]},
      {"name": "Other", "components": [{"type": "GizmoSelection", "DynamicLayer": 4294967295}]},
      {"name": "Global", "components": [
        {"type": "Toggle", "onValueChanged": [{"target": "Panel", "method": "toggleGlobal"}]}]},
      {"name": "Panel", "components": [{"type": "LoadLevel", "ShowGlobal": "Global", "_gizmoScript": "Camera"}]}
    ]})"));
    engine::GameObject* camera = world.scene().find("Camera");
    ASSERT_NE(camera, nullptr);
    auto* gizmo = camera->getComponent<StatePatternGizmo>();
    ASSERT_NE(gizmo, nullptr);
    EXPECT_FLOAT_EQ(gizmo->Spread, 0.75f);
    EXPECT_EQ(gizmo->ScaleOption, KeyCode::Alpha4);
    EXPECT_EQ(gizmo->SelectedColor, Color(0, 1, 1, 0.5f));
    EXPECT_EQ(camera->getComponent<GizmoSelection>()->DynamicLayer, (1u << 8) | (1u << 3));
    EXPECT_EQ(world.scene().find("Other")->getComponent<GizmoSelection>()->DynamicLayer, 0xFFFFFFFFu);

    world.frames(1);
    auto* toggle = world.scene().find("Global")->getComponent<engine::Toggle>();
    EXPECT_FALSE(toggle->isOn()) << "shows local mode";
    // The toggle has to be off beforehand: it is the change to on that fires onValueChanged.
    toggle->setIsOn(true);
    EXPECT_TRUE(gizmo->GlobalLocation);
}

// No layer table is given, so the name cannot resolve. The type is registered all the same, and
// the log line is checked, so that the load fails for the layer and not for something else.
TEST(GizmoSceneFile, RefusesALayerMaskThatNamesNoLayer) {
    engine::testing::World world;
    registerGizmoTypes();
    EXPECT_FALSE(world.loadSceneText(R"({"objects": [{"name": "Camera", "components": [
      {"type": "GizmoSelection", "DynamicLayer": ["NoSuchLayer"]}]}]})"));
    EXPECT_TRUE(world.logged("unknown layer \"NoSuchLayer\""));
}

}  // namespace
}  // namespace gizmo::test
