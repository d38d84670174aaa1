// The script's press: it clicks the bound button as a player would, and says what stands in the way when it
// cannot (a hidden or disabled button, one covered by another control, one shown since the last frame).
#include <gtest/gtest.h>

#include "app/frame_loop.hpp"
#include "app/press_control.hpp"
#include "engine/ui/button.hpp"
#include "tests/ui/ui_fixture.hpp"

namespace app {
namespace {

// Runs pressControl against a small UI scene and compares its answer: an empty string after a
// click, otherwise a sentence saying what prevented it. The Ping button sits under Panel, and both
// Panel and Cover start inactive, so each test switches on what it needs. A panel switched on
// needs a loop step before its button can be pressed. The counter shows whether a click really
// reached the bound method.
class PressControl : public engine::testing::UiFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.loadSceneText(R"({"objects": [
            {"name": "Manager", "components": [{"type": "Counter"}]},
            {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Panel", "active": false, "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
                 "children": [
                    {"name": "Ping", "components": [
                        {"type": "RectTransform", "sizeDelta": [200, 50]},
                        {"type": "Image"},
                        {"type": "Button",
                         "onClick": [{"target": "Manager", "component": "Counter", "method": "ping"}]}]}]},
                {"name": "Cover", "active": false, "components": [
                    {"type": "RectTransform", "sizeDelta": [400, 400]}, {"type": "Image"}]}]}]})"));
        loop.emplace(world.runtime(), RunLimits{});
        // Runs one frame with Panel still hidden, so that a later activation really is new since
        // the last frame.
        loop->step();
        panel = &world.scene().find("Canvas")->transform().find("Panel")->gameObject();
        counter = world.scene().findObjectOfType<engine::testing::Counter>();
    }

    std::string press(const std::string& method = "ping") {
        return pressControl({{"Counter", method}, std::nullopt}, *loop, world.script());
    }

    std::optional<FrameLoop> loop;
    engine::GameObject* panel = nullptr;
    engine::testing::Counter* counter = nullptr;
};

TEST_F(PressControl, ClicksTheButtonOnceItsPanelHasBeenLaidOut) {
    EXPECT_EQ(
        press(),
        "the button \"Canvas/Panel/Ping\" bound to Counter.ping is hidden (it or a parent is inactive)");
    panel->setActive(true);
    EXPECT_EQ(press(),
              "the button \"Canvas/Panel/Ping\" is not shown yet: its panel appears on the next frame (add "
              "\"frames "
              "1\" before the press)");
    // Neither refused press may have reached the counter.
    EXPECT_EQ(counter->clicks, 0);
    loop->step();
    EXPECT_EQ(press(), "");
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(PressControl, SaysWhatStandsInTheWay) {
    panel->setActive(true);
    // Cover follows Panel among the Canvas's children and is larger than the button, 400 by 400
    // against 200 by 50, so it takes the click at the button's centre.
    world.scene().find("Canvas")->transform().find("Cover")->gameObject().setActive(true);
    loop->step();
    EXPECT_EQ(press(), "the button \"Canvas/Panel/Ping\" is covered by \"Canvas/Cover\" at its centre");
    // Cover is still active, so this also fixes the order of the answers: not being interactable
    // is reported ahead of being covered.
    panel->transform().find("Ping")->gameObject().getComponent<engine::Button>()->interactable = false;
    EXPECT_EQ(press(), "the button \"Canvas/Panel/Ping\" bound to Counter.ping is not interactable");
    EXPECT_EQ(press("add"), "no button is bound to Counter.add");
    EXPECT_EQ(counter->clicks, 0);
}

}  // namespace
}  // namespace app
