// Clicking a collider through the event system reaches that object's own components, behind the UI.
#include <gtest/gtest.h>

#include "engine/core/screen.hpp"
#include "engine/physics/pointer/physics_pointer_types.hpp"
#include "engine/physics/pointer/physics_raycaster.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/ui_types.hpp"
#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

struct Clickable : Behaviour, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    std::vector<std::string> events;
    void onPointerDown(PointerEventData&) override { events.push_back("down"); }
    void onPointerUp(PointerEventData&) override { events.push_back("up"); }
    void onPointerClick(PointerEventData&) override { events.push_back("click"); }
};

class PointerOnColliders : public PhysicsTest {
protected:
    PointerOnColliders() {
        registerUiTypes();
        registerPhysicsPointerTypes();
        Screen::setSize(1280, 720);
        world.create("EventSystem").addComponent<EventSystem>();
        GameObject& cam = world.create("Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<Camera>();
        cam.addComponent<PhysicsRaycaster>();
    }

    void clickCentre() {
        world.script().mouseMoveTopLeft(640, 360);
        world.script().mouseButton(0, true);
        world.frames(1);
        world.script().mouseButton(0, false);
        world.frames(1);
    }
    UiSystem& ui = world.context().emplace<UiSystem>();
};

TEST_F(PointerOnColliders, ClickOnColliderReachesOnlyItsOwnComponents) {
    GameObject& parent = world.create("Parent");
    auto& parentLog = parent.addComponent<Clickable>();
    GameObject& target = box("Target", {0, 0, 0});
    target.transform().setParent(&parent.transform());
    auto& log = target.addComponent<Clickable>();
    world.frames(1);
    clickCentre();
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_TRUE(parentLog.events.empty());
}

TEST_F(PointerOnColliders, UiInFrontTakesTheClickAndMaskFiltersLayers) {
    GameObject& target = box("Target", {0, 0, 0});
    target.setLayer(8);
    auto& log = target.addComponent<Clickable>();
    findObject("Camera")->getComponent<PhysicsRaycaster>()->eventMask = ~(1 << 8);
    world.frames(1);
    clickCentre();
    EXPECT_TRUE(log.events.empty()) << "layer 8 is masked out";

    findObject("Camera")->getComponent<PhysicsRaycaster>()->eventMask = -1;
    GameObject& canvas = world.create("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& cover = world.create("Cover", &canvas.transform());
    auto& rt = cover.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    cover.addComponent<Image>();
    world.frames(1);
    clickCentre();
    EXPECT_TRUE(log.events.empty()) << "the UI in front takes the click";
    cover.setActive(false);
    clickCentre();
    EXPECT_EQ(log.events.size(), 3u);
}

}  // namespace
}  // namespace engine::testing
