// Pointer dispatch: clicks need down and up on the same control, events stay on the hit object, code can
// raise them, and bindings written in scene files call the right method with the right argument.
#include "engine/assets/scene_file.hpp"
#include "engine/input/key_code.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_trigger.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

// Writes every pointer event its object receives.
class Probe : public Behaviour,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public ISelectHandler,
              public IDeselectHandler {
public:
    std::vector<std::string> seen;
    const PointerEventData* lastData = nullptr;
    void onPointerEnter(PointerEventData& d) override { note("enter", d); }
    void onPointerExit(PointerEventData& d) override { note("exit", d); }
    void onPointerDown(PointerEventData& d) override { note("down", d); }
    void onPointerUp(PointerEventData& d) override { note("up", d); }
    void onPointerClick(PointerEventData& d) override { note("click", d); }
    void onSelect(PointerEventData& d) override { note("select", d); }
    void onDeselect(PointerEventData& d) override { note("deselect", d); }
    void note(const char* what, PointerEventData& d) {
        seen.emplace_back(what);
        lastData = &d;
    }
    static void describe(TypeInfo<Probe>&) {}
};

class PointerEvents : public UiFixture {
protected:
    PointerEvents() { TypeRegistry::instance().add<Probe>("Probe"); }

    // Two buttons side by side, bound to a counter: A adds 2, B adds 5; B also answers to the space bar.
    void loadButtons() {
        ASSERT_TRUE(world.loadSceneText(R"({"objects": [
          {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
          {"name": "Manager", "components": [{"type": "Counter"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "A", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
               "anchoredPosition": [0, 0], "sizeDelta": [100, 50]},
              {"type": "Image"},
              {"type": "Button", "onClick": [{"target": "Manager", "method": "add", "int": 2}]}]},
            {"name": "B", "components": [
              {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
               "anchoredPosition": [200, 0], "sizeDelta": [100, 50]},
              {"type": "Image"},
              {"type": "Button", "key": "Space",
               "onClick": [{"target": "Manager", "component": "Counter", "method": "add", "int": 5}]}]}
          ]}]})"));
        counter = world.scene().find("Manager")->getComponent<Counter>();
    }
    Counter* counter = nullptr;
};

TEST_F(PointerEvents, AButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    loadButtons();
    press(50, 25);
    release(250, 25);
    EXPECT_EQ(counter->clicks, 0) << "down on A, up on B clicks neither";

    press(50, 25);
    EXPECT_EQ(counter->clicks, 0) << "pressing alone does not click";
    release(60, 30);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->total, 2) << "A's bound argument";

    world.scene().find("Canvas/A")->getComponent<Button>()->interactable = false;
    click(50, 25);
    EXPECT_EQ(counter->clicks, 1) << "a control that is not interactable does not click";
}

TEST_F(PointerEvents, AButtonsKeyClicksIt) {
    loadButtons();
    world.script().key(KeyCode::Space, true);
    world.frames(2);  // held down: one click only
    world.script().key(KeyCode::Space, false);
    world.frames(1);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->total, 5);
}

TEST_F(PointerEvents, EventsReachOnlyTheHitObjectsOwnComponents) {
    GameObject& canvas = makeCanvas();
    GameObject& parent = makeImage("Parent", canvas, {0, 0, 400, 400});
    GameObject& child = makeImage("Child", parent, {0, 0, 100, 100});
    auto& parentProbe = parent.addComponent<Probe>();
    auto& childProbe = child.addComponent<Probe>();
    auto& second = child.addComponent<Probe>();

    moveTo(50, 50);
    world.frames(1);
    click(50, 50);
    std::vector<std::string> expected{"enter", "select", "down", "up", "click"};
    EXPECT_EQ(childProbe.seen, expected);
    EXPECT_EQ(second.seen, expected) << "every component on the hit object hears it";
    EXPECT_TRUE(parentProbe.seen.empty()) << "events do not travel to parents";

    // Pressing the parent moves the selection.
    childProbe.seen.clear();
    click(300, 300);
    EXPECT_EQ(childProbe.seen, (std::vector<std::string>{"exit", "deselect"}));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &parent);
}

TEST_F(PointerEvents, CodeRaisesAnyEventOnAnyObjectWithOneRecord) {
    GameObject& target = world.create("Car");
    auto& probe = target.addComponent<Probe>();
    auto& disabled = target.addComponent<Probe>();
    disabled.setEnabled(false);
    PointerEventData gaze;
    for (PointerEvent kind : {PointerEvent::Deselect, PointerEvent::PointerDown, PointerEvent::PointerUp,
                              PointerEvent::PointerClick})
        EXPECT_TRUE(EventSystem::execute(target, kind, gaze));
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"deselect", "down", "up", "click"}));
    EXPECT_EQ(probe.lastData, &gaze);
    EXPECT_TRUE(disabled.seen.empty()) << "a disabled component hears nothing";
    EXPECT_FALSE(EventSystem::execute(world.create("Empty"), PointerEvent::PointerClick, gaze));
}

TEST_F(PointerEvents, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
    GameObject& canvas = makeCanvas();
    GameObject& go = makeImage("Broken", canvas, {0, 0, 100, 100});
    auto& button = go.addComponent<Button>();
    auto& manager = world.create("Manager").addComponent<Counter>();
    auto& trigger = go.addComponent<EventTrigger>();
    button.onClick.addListener(manager, [](const MethodArg&) { throw NullReferenceError(nullptr); });
    EventTriggerEntry entry;
    entry.event = PointerEvent::PointerClick;
    ASSERT_TRUE(entry.bindings.addBinding(manager, "ping"));
    trigger.triggers.push_back(entry);
    click(50, 50);
    EXPECT_TRUE(world.logged("UI listener"));
    EXPECT_EQ(manager.clicks, 1) << "the trigger on the same object still ran";
}

TEST_F(PointerEvents, EventTriggersFromTheSceneCallTheirBindings) {
    ASSERT_TRUE(world.loadSceneText(R"({"objects": [
      {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
      {"name": "Manager", "components": [{"type": "Counter"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Pedal", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
          {"type": "Image"},
          {"type": "EventTrigger", "triggers": [
            {"event": "PointerDown", "bindings": [{"target": "Manager", "method": "setFlag", "bool": true}]},
            {"event": "PointerUp", "bindings": [{"target": "Manager", "method": "setFlag", "bool": false},
                                                {"target": "Manager", "method": "ping"}]}]}]}]}]})"));
    counter = world.scene().find("Manager")->getComponent<Counter>();
    press(50, 50);
    EXPECT_TRUE(counter->flag);
    release(50, 50);
    EXPECT_FALSE(counter->flag);
    EXPECT_EQ(counter->clicks, 1);
}

TEST(UiBindings, AMisspeltMethodOrWrongArgumentFailsTheSceneLoad) {
    World world;
    registerUiTypes();
    TypeRegistry::instance().add<Counter>("Counter");
    struct Case {
        const char* binding;
        const char* message;
    };
    const Case cases[] = {
        {R"({"target": "Manager", "component": "Counter", "method": "pnig"})",
         "Counter has no method \"pnig\""},
        {R"({"target": "Manager", "method": "pnig"})", "has no component with a method \"pnig\""},
        {R"({"target": "Manager", "component": "Countr", "method": "ping"})", "has no Countr"},
        {R"({"target": "Manager", "method": "add", "float": 2.5})",
         "takes an int, but the binding gives a float"},
        {R"({"target": "Manager", "method": "add"})", "method \"add\" takes an int"},
        {R"({"target": "Nobody", "method": "ping"})", "no object \"Nobody\""},
        {R"({"target": "Manager", "method": "ping", "int": 1, "bool": true})", "at most one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.binding);
        std::string text = R"({"objects": [{"name": "Manager", "components": [{"type": "Counter"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Start", "components": [{"type": "Button", "onClick": [)" +
                           std::string(c.binding) + "]}]}]}]}";
        std::string error;
        EXPECT_EQ(buildSceneFromText(text, "Menu.json", "Menu", -1, error), nullptr);
        EXPECT_NE(error.find("Menu.json: Canvas/Start: Button.onClick"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine::testing
