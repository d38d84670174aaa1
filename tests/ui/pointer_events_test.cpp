// Pointer dispatch: clicks need down and up on the same control, events go to the nearest handler above
// the hit, graphics can let the pointer through, every finger is a pointer of its own, code can raise
// events, and bindings written in scene files call the right method with the right argument.
#include <algorithm>

#include "engine/assets/scene_file.hpp"
#include "engine/input/input_state.hpp"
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
    // Event names in the order they arrived. Tests compare the whole list, so an extra or
    // misplaced event fails them too, and they clear it between steps.
    std::vector<std::string> seen;
    // Address of the record last received. It is not owned and only compared, to show that the
    // handler got the caller's own record.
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
    // Nothing is described, so a probe offers no method that a binding in a scene could name.
    static void describe(TypeInfo<Probe>&) {}
};

class PointerEvents : public UiFixture {
protected:
    // The base constructor has already registered the UI types and Counter, so only Probe is left
    // to add.
    PointerEvents() { TypeRegistry::instance().add<Probe>("Probe"); }

    // Two buttons side by side, bound to a counter: A adds 2, B adds 5; B also answers to the space bar.
    void loadButtons() {
        // ASSERT_TRUE returns from the function it stands in, so this helper has to return void.
        // In pixels of the 1280 x 720 screen, A covers x 0 to 100 and B x 200 to 300, both y 0 to
        // 50. A's binding leaves out the component and B's names it, so both ways of finding the
        // method are used.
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
        // Looked up only after the load, because the object belongs to the scene that the text
        // creates.
        counter = world.scene().find("Manager")->getComponent<Counter>();
    }
    // Null until a test has loaded its scene. The scene owns the component.
    Counter* counter = nullptr;
};

TEST_F(PointerEvents, AButtonClicksOnlyWhenPressedAndReleasedOverIt) {
    loadButtons();
    // (50, 25) lies in A and (250, 25) in B.
    press(50, 25);
    release(250, 25);
    EXPECT_EQ(counter->clicks, 0) << "down on A, up on B clicks neither";

    press(50, 25);
    EXPECT_EQ(counter->clicks, 0) << "pressing alone does not click";
    release(60, 30);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->total, 2) << "A's bound argument";

    // The count is already 1 from the click before, so a control that ignores the pointer leaves
    // it at 1.
    world.scene().find("Canvas/A")->getComponent<Button>()->interactable = false;
    click(50, 25);
    EXPECT_EQ(counter->clicks, 1) << "a control that is not interactable does not click";
}

TEST_F(PointerEvents, AButtonsKeyClicksIt) {
    loadButtons();
    world.script().key(KeyCode::Space, true);
    // The key stays down over both frames. A button that looked at the key's state instead of the
    // moment it goes down would click twice and bring the total to 10.
    world.frames(2);  // held down: one click only
    world.script().key(KeyCode::Space, false);
    world.frames(1);
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(counter->total, 5);
}

// A row that handles everything, holding a box with a check mark (no handlers of their own) and a part
// that handles everything itself: Canvas / Row / Box / Check, and Canvas / Row / Own.
class Bubbling : public PointerEvents {
protected:
    // Box covers x 0 to 100 and Own x 200 to 300 of the row. The row is a plain rect without a
    // graphic, so the pointer can't hit it directly: it hears of events only through the parts it
    // holds. Probes sit on the row, on Own and on the canvas, which leaves Box and Check without
    // handlers.
    Bubbling() {
        GameObject& canvas = makeCanvas();
        row = &makeRect("Row", canvas, {0, 0, 400, 100});
        GameObject& box = makeImage("Box", *row, {0, 0, 100, 100});
        makeImage("Check", box, {25, 25, 50, 50});
        own = &makeImage("Own", *row, {200, 0, 100, 100});
        rowProbe = &row->addComponent<Probe>();
        ownProbe = &own->addComponent<Probe>();
        canvasProbe = &canvas.addComponent<Probe>();
    }
    // All five are set by the constructor and point at objects and components that the scene owns.
    GameObject* row = nullptr;
    GameObject* own = nullptr;
    Probe* rowProbe = nullptr;
    Probe* ownProbe = nullptr;
    Probe* canvasProbe = nullptr;
};
using Seen = std::vector<std::string>;

TEST_F(Bubbling, EachEventGoesToTheNearestHandlerAtOrAboveTheHit) {
    click(50, 50);  // on the check mark
    // A first click goes through every stage: the pointer enters, the press selects before it
    // reports down, and the release reports up before the click.
    EXPECT_EQ(rowProbe->seen, (Seen{"enter", "select", "down", "up", "click"}));
    EXPECT_EQ(canvasProbe->seen, (Seen{"enter"})) << "only entering travels past the nearest handler";
    // The selection is the object that handled the press, not the check mark that was hit.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), row);

    // Dropping the first click's events leaves only what the second one sends to the row.
    rowProbe->seen.clear();
    // A second probe on the same object shows whether dispatch stops at the first component that
    // handles an event.
    auto& second = own->addComponent<Probe>();
    click(250, 50);
    EXPECT_EQ(ownProbe->seen, (Seen{"enter", "select", "down", "up", "click"}));
    EXPECT_EQ(second.seen, ownProbe->seen) << "every component on the handling object hears it";
    // The row hears no exit, since Own is inside it. It does lose the selection to Own.
    EXPECT_EQ(rowProbe->seen, (Seen{"deselect"})) << "a nearer handler keeps the event from its parent";
}

TEST_F(Bubbling, EnterAndExitReachEveryObjectBetweenTheCommonAncestorAndTheHit) {
    moveTo(50, 50);
    world.frames(1);
    moveTo(250, 50);  // from the check mark to Own: still inside Row
    world.frames(1);
    // Check and Own have the row as their nearest common ancestor, so the move between them exits
    // and enters only what lies below it. The row and the canvas above it stay entered.
    EXPECT_EQ(rowProbe->seen, (Seen{"enter"}));
    EXPECT_EQ(ownProbe->seen, (Seen{"enter"}));
    // The row ends at y 100 and nothing else is drawn above it, so the pointer now has no hit and
    // everything entered before is left.
    moveTo(50, 300);  // off everything
    world.frames(1);
    EXPECT_EQ(ownProbe->seen, (Seen{"enter", "exit"}));
    EXPECT_EQ(rowProbe->seen, (Seen{"enter", "exit"}));
    EXPECT_EQ(canvasProbe->seen, (Seen{"enter", "exit"}));
}

TEST_F(Bubbling, AClickNeedsTheReleaseOverThePressedHandlerOrWhatItHolds) {
    // Check covers 25 to 75 on both axes, so (10, 10) hits the box beside it. Press and release
    // hit different graphics here, but both lead up to the row as handler.
    press(10, 10);  // the box
    release(50, 50);
    EXPECT_EQ(rowProbe->seen.back(), "click") << "released over the check mark, inside the row";
    rowProbe->seen.clear();
    press(50, 50);
    release(50, 300);
    // There is no enter and no select, because the pointer was already inside and the row already
    // selected by the step before. The exit comes ahead of the up, since the pointer moves off
    // before the button is let go, and the up still reaches the pressed handler.
    EXPECT_EQ(rowProbe->seen, (Seen{"down", "exit", "up"})) << "released off the row";
    rowProbe->seen.clear();
    // The press belongs to Own and the release lands on Check. They share the row as a parent, but
    // that is not enough for a click on either.
    press(250, 50);
    release(50, 50);
    // Clicks are counted instead of comparing whole lists, because this move also causes other
    // events that don't matter here.
    EXPECT_EQ(std::count(ownProbe->seen.begin(), ownProbe->seen.end(), "click"), 0)
        << "released over the box, which Own does not hold";
    EXPECT_EQ(std::count(rowProbe->seen.begin(), rowProbe->seen.end(), "click"), 0)
        << "the row never got the press";
}

TEST_F(PointerEvents, AGraphicThatIsNoRaycastTargetLetsThePointerThrough) {
    loadButtons();
    // Made last under the canvas, the cover is the later sibling and lies over both buttons. It
    // has no handler, and the button below is its sibling, not its parent, so the click never gets
    // there.
    GameObject& cover = makeImage("Cover", *world.scene().find("Canvas"), {0, 0, 400, 100});
    click(50, 25);
    EXPECT_EQ(counter->clicks, 0) << "the cover on top takes the click";
    cover.getComponent<Image>()->raycastTarget = false;
    click(50, 25);
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(PointerEvents, EveryFingerIsAPointerOfItsOwn) {
    loadButtons();
    auto* a = world.scene().find("Canvas/A")->getComponent<Button>();
    auto* b = world.scene().find("Canvas/B")->getComponent<Button>();
    InputState& input = world.input();
    // Touch points count from the bottom left and go in as they are, whereas the mouse helpers
    // flip y first. The fingers land on A and B within the same frame, so neither press may
    // replace the other.
    input.pushTouch(1, {50, 25}, TouchPhase::Began);
    input.pushTouch(2, {250, 25}, TouchPhase::Began);
    world.frames(1);
    EXPECT_TRUE(a->isPressed());
    EXPECT_TRUE(b->isPressed());
    // (260, 30) is still inside B, so the move must not end its press.
    input.pushTouch(2, {260, 30}, TouchPhase::Moved);
    world.frames(3);
    input.pushTouch(1, {50, 25}, TouchPhase::Ended);
    world.frames(1);
    // Only A's 2 has been added. A second pointer made from the same finger would have clicked A
    // again and given 4.
    EXPECT_EQ(counter->total, 2)
        << "one click on A: the primary button the first finger holds is no second pointer";
    EXPECT_FALSE(a->isPressed());
    EXPECT_FALSE(a->isPointerInside()) << "a lifted finger leaves";
    EXPECT_TRUE(b->isPressed()) << "the other finger still holds B";

    // x 600 is past B's right edge at 300. The finger is still down, but it has left the button,
    // so lifting it there gives no click.
    input.pushTouch(2, {600, 25}, TouchPhase::Moved);
    world.frames(1);
    EXPECT_FALSE(b->isPointerInside());
    input.pushTouch(2, {600, 25}, TouchPhase::Ended);
    world.frames(1);
    EXPECT_EQ(counter->total, 2) << "lifted away from B";

    // Both phases are queued before a frame runs. Keeping only the last phase of a finger would
    // lose the press and with it the click: 2 + 5 = 7.
    input.pushTouch(3, {250, 25}, TouchPhase::Began);
    input.pushTouch(3, {250, 25}, TouchPhase::Ended);
    world.frames(1);
    EXPECT_EQ(counter->total, 7) << "a tap within one frame clicks";

    click(50, 25);
    // A's 2 on top of 7.
    EXPECT_EQ(counter->total, 9) << "the mouse is a pointer again once it moves";
}

TEST_F(PointerEvents, CodeRaisesAnyEventOnAnyObjectWithOneRecord) {
    // The object has no rect, graphic or canvas: raising an event from code needs no hit, only a
    // component that handles it.
    GameObject& target = world.create("Car");
    auto& probe = target.addComponent<Probe>();
    auto& disabled = target.addComponent<Probe>();
    disabled.setEnabled(false);
    PointerEventData gaze;
    // The kinds are raised in an unusual order, with no press before the click, to show that each
    // call delivers just its own event and depends on no earlier one.
    for (PointerEvent kind : {PointerEvent::Deselect, PointerEvent::PointerDown, PointerEvent::PointerUp,
                              PointerEvent::PointerClick})
        EXPECT_TRUE(EventSystem::execute(target, kind, gaze));
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"deselect", "down", "up", "click"}));
    // The same address shows that the record was handed on by reference and not copied.
    EXPECT_EQ(probe.lastData, &gaze);
    EXPECT_TRUE(disabled.seen.empty()) << "a disabled component hears nothing";
    // The result tells whether anything handled the event, and an object without handlers gives
    // false.
    EXPECT_FALSE(EventSystem::execute(world.create("Empty"), PointerEvent::PointerClick, gaze));
}

TEST_F(PointerEvents, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
    GameObject& canvas = makeCanvas();
    GameObject& go = makeImage("Broken", canvas, {0, 0, 100, 100});
    auto& button = go.addComponent<Button>();
    auto& manager = world.create("Manager").addComponent<Counter>();
    auto& trigger = go.addComponent<EventTrigger>();
    // The listener throws in the middle of the click's dispatch, while the trigger on the same
    // object still has to hear that click.
    button.onClick.addListener(manager, [](const MethodArg&) { throw NullReferenceError(nullptr); });
    EventTriggerEntry entry;
    entry.event = PointerEvent::PointerClick;
    // The binding goes in before push_back, which stores a copy of the entry; adding it to the
    // local entry afterwards would not reach the trigger.
    ASSERT_TRUE(entry.bindings.addBinding(manager, "ping"));
    trigger.triggers.push_back(entry);
    click(50, 50);
    EXPECT_TRUE(world.logged("UI listener"));
    // Only the trigger's ping can raise this count, because the listener throws without touching
    // the manager.
    EXPECT_EQ(manager.clicks, 1) << "the trigger on the same object still ran";
}

TEST_F(PointerEvents, EventTriggersFromTheSceneCallTheirBindings) {
    // Pressing and letting go are bound to the same method with opposite arguments, and letting go
    // has a second binding to show that an entry runs its whole list.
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
    // setFlag leaves the count alone, so the 1 comes from the ping bound second.
    EXPECT_EQ(counter->clicks, 1);
}

// This one uses no fixture, so it has to register the UI types and Counter itself before a scene
// can name them.
TEST(UiBindings, AMisspeltMethodOrWrongArgumentFailsTheSceneLoad) {
    World world;
    registerUiTypes();
    TypeRegistry::instance().add<Counter>("Counter");
    struct Case {
        const char* binding;
        const char* message;
    };
    // Each binding breaks one rule: an unknown method with and without a named component, an
    // unknown component, an argument of the wrong type, a missing argument, an unknown target, and
    // two arguments at once.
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
        // The binding under test is spliced into the Start button's onClick list; the rest of the
        // scene stays the same, so the error can only come from the binding.
        std::string text = R"({"objects": [{"name": "Manager", "components": [{"type": "Counter"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Start", "components": [{"type": "Button", "onClick": [)" +
                           std::string(c.binding) + "]}]}]}]}";
        std::string error;
        // A bad binding gives no scene at all, so the mistake shows at load time and not at the
        // first click.
        EXPECT_EQ(buildSceneFromText(text, "Menu.json", "Menu", -1, error), nullptr);
        // The message has to lead to the spot: the file, the object's path in it, then the
        // component and its field.
        EXPECT_NE(error.find("Menu.json: Canvas/Start: Button.onClick"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine::testing
