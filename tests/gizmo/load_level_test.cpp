// The options panel: the toggles it shows at start without flipping anything, the two flips, the scale
// factor parsed from text, the scene load, and a panel without its controller.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_types.hpp"
#include "gizmo/load_level.hpp"
#include "gizmo_fixture.hpp"

namespace gizmo::test {
namespace {

// Checks the options panel against a live controller, from the text parser it uses for the scale
// factor to the scene load. The parser test stands alone, while the others share a fixture that
// links a panel to the rig's controller. The first frame after the toggles are assigned is when
// the panel shows the controller's options, so bindings and preset values have to be in place
// before it. From then on the panel's methods act on the controller's fields, which the tests read
// back directly.
TEST(ParseFloat, TakesFiniteNumbersOnly) {
    struct Case {
        const char* text;
        // An empty optional means the text is refused, which keeps a refusal distinct from a
        // parsed zero.
        std::optional<float> expected;
    };
    // Surrounding spaces and a single sign are accepted, but the number must use up the rest of
    // the text, so 1.5x and 1,5 fail. 1e39 is well formed yet exceeds the largest float, about
    // 3.4e38, and is refused instead of becoming infinity.
    const Case cases[] = {
        {"2.5", 2.5f},
        {"0", 0.0f},
        {"-1.5", -1.5f},
        {" 3 ", 3.0f},
        {"+4", 4.0f},
        {".5", 0.5f},
        {"1e3", 1000.0f},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"1.5x", std::nullopt},
        {"+-2", std::nullopt},
        {"nan", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"-inf", std::nullopt},
        {"Infinity", std::nullopt},
        {"1e39", std::nullopt},
        {"1,5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseFloat(c.text), c.expected) << '"' << c.text << '"';
}

// The base class is built first, so the world and the controller exist when the panel member is
// created. The constructor links the two before any frame runs, and a test that wants no link
// clears it before its first frame.
class Panel : public GizmoRig {
protected:
    Panel() {
        engine::registerUiTypes();
        panel._gizmoScript = &gizmo;
    }
    engine::Toggle& toggle(const char* name) { return world.create(name).addComponent<engine::Toggle>(); }
    LoadLevel& panel = world.create("Panel").addComponent<LoadLevel>();
};

TEST_F(Panel, ShowsTheOptionsAtStartWithoutFlippingThemThroughItsToggles) {
    engine::Toggle& global = toggle("Global");
    engine::Toggle& contact = toggle("Contact");
    // Both controls are preset to the opposite of the controller's values, so each has to change
    // when the panel shows them. Had that change notified, the bound method would have flipped the
    // controller's option as well.
    global.setIsOnWithoutNotify(true);
    contact.setIsOnWithoutNotify(false);
    ASSERT_TRUE(global.onValueChanged.addBinding(panel, "toggleGlobal"));
    ASSERT_TRUE(contact.onValueChanged.addBinding(panel, "toggleContact"));
    panel.ShowGlobal = &global;
    panel.ShowContactNeeded = &contact;
    world.frames(1);
    EXPECT_FALSE(global.isOn());
    EXPECT_TRUE(contact.isOn());
    EXPECT_FALSE(gizmo.GlobalLocation) << "showing the value must not fire the toggle's binding";
    EXPECT_TRUE(gizmo.NeedContactToTurn);

    // This setter does notify, so the change from false to true runs the binding and flips the
    // option once.
    global.setIsOn(true);  // the user flips it
    EXPECT_TRUE(gizmo.GlobalLocation);
}

TEST_F(Panel, TogglesFlipTheControllerAndLeaveTheControlsAlone) {
    engine::Toggle& global = toggle("Global");
    panel.ShowGlobal = &global;
    world.frames(1);
    // The toggle has no binding here, so a change in it could come only from the panel's own
    // method.
    const bool shown = global.isOn();
    panel.toggleGlobal();
    EXPECT_TRUE(gizmo.GlobalLocation);
    panel.toggleGlobal();
    EXPECT_FALSE(gizmo.GlobalLocation);
    EXPECT_EQ(global.isOn(), shown);
    panel.toggleContact();
    EXPECT_FALSE(gizmo.NeedContactToTurn);
}

TEST_F(Panel, ChangeMultiplierTakesAnyNumberAndIgnoresTheRest) {
    panel.changeMultiplier("2.5");
    EXPECT_FLOAT_EQ(gizmo.ScaleMultiplier, 2.5f);
    // A refused text keeps the last good factor instead of resetting it. 1e40 is refused because
    // it overflows a float.
    for (const char* text : {"abc", "", "nan", "inf", "-inf", "1e40"}) {
        panel.changeMultiplier(text);
        EXPECT_FLOAT_EQ(gizmo.ScaleMultiplier, 2.5f) << text;
    }
    // Negative numbers and zero pass through unclamped.
    panel.changeMultiplier("-3");
    EXPECT_FLOAT_EQ(gizmo.ScaleMultiplier, -3);
    panel.changeMultiplier("0");
    EXPECT_FLOAT_EQ(gizmo.ScaleMultiplier, 0);

    const auto* type = engine::TypeRegistry::instance().find("LoadLevel");
    ASSERT_NE(type, nullptr);
    const auto* method = type->findMethod("changeMultiplier");
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->arg, engine::ArgKind::String) << "bound to the text entry's value";
}

TEST_F(Panel, WithoutItsControllerItIgnoresEverythingButTheSceneLoad) {
    // Cleared before the first frame, so the start step already finds no controller. The rig's
    // controller still exists, and its untouched defaults show that nothing reached it.
    panel._gizmoScript = nullptr;
    engine::Toggle& global = toggle("Global");
    global.setIsOnWithoutNotify(true);
    panel.ShowGlobal = &global;
    world.frames(1);
    EXPECT_TRUE(global.isOn());
    panel.toggleGlobal();
    panel.toggleContact();
    panel.changeMultiplier("7");
    EXPECT_FALSE(gizmo.GlobalLocation);
    EXPECT_TRUE(gizmo.NeedContactToTurn);
    EXPECT_FLOAT_EQ(gizmo.ScaleMultiplier, 1);
}

TEST_F(Panel, LoadNextLevelReplacesTheSceneByName) {
    struct Prepared : engine::PreparedScene {
        std::string name;
        std::unique_ptr<engine::Scene> build() override { return std::make_unique<engine::Scene>(name); }
    };
    // The reader stands in for loading from storage: it hands back a prepared scene that builds an
    // empty one carrying the requested name.
    world.runtime().scenes().setReader([](const std::string& name, int) {
        auto p = std::make_unique<Prepared>();
        p->name = name;
        // The explicit conversion makes the lambda's deduced return type the base pointer and not
        // the derived one.
        return std::unique_ptr<engine::PreparedScene>(std::move(p));
    });
    const auto* type = engine::TypeRegistry::instance().find("LoadLevel");
    ASSERT_NE(type->findMethod("LoadNextLevel"), nullptr);
    panel.LoadNextLevel("Garage");
    // The check waits for a frame because the request is carried out by the frame loop.
    world.frames(1);
    EXPECT_EQ(world.scene().name(), "Garage");
}

}  // namespace
}  // namespace gizmo::test
