// The controls' own rules: the dropdown's list, clamped values, dragging, scrolling, toggles and typing.
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

using Controls = UiFixture;

// Drives the controls the way a player does: each test builds a small canvas, feeds pointer,
// wheel, key or text input through the fixture, lets frames run, then reads the control back.
// Change events are bound by method name to a Counter, so a test sees both the control's new value
// and what its listener was told. Rects are given from the parent's bottom-left corner with y
// upwards, and most expected numbers follow from them. Clamping and plain setter rules are checked
// directly on the objects, without input.
TEST_F(Controls, DropdownBuildsItsListOnOpenAndRemovesItOnClose) {
    GameObject& canvas = makeCanvas();
    GameObject& go = makeImage("Level", canvas, {100, 500, 200, 30});
    auto& dropdown = go.addComponent<Dropdown>();
    dropdown.options = {"Parking", "Highway", "Night"};
    auto& counter = world.create("Manager").addComponent<Counter>();
    // Binding looks the method up by name and can fail, so it is asserted: with no binding, the
    // later checks on the counter would say nothing about the dropdown.
    ASSERT_TRUE(dropdown.onValueChanged.addBinding(counter, "setIndex"));
    // Something under the list that must not get the click meant for an entry.
    GameObject& under = makeImage("Under", canvas, {100, 380, 200, 120});
    auto& underButton = under.addComponent<Button>();
    ASSERT_TRUE(underButton.onClick.addBinding(counter, "ping"));

    // The dropdown covers x 100..300 and y 500..530, so this lands in its middle and opens the
    // list.
    click(150, 515);
    // The open list is an ordinary child found by name, so its absence after closing shows that it
    // was removed rather than just hidden.
    Transform* list = go.transform().find(Dropdown::kListName);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_NE(list->getChild(i).gameObject().getComponent<Toggle>(), nullptr);
    EXPECT_TRUE(list->getChild(0).gameObject().getComponent<Toggle>()->isOn())
        << "the current value is marked";

    // Entries hang below the dropdown, 30 units each: the third spans y 410..440.
    click(150, 425);
    // The entries span y 470..500, 440..470 and 410..440, so 425 picks index 2. The button beneath
    // covers y 380..500, which is why a click falling through the list would have raised the
    // counter's clicks.
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(counter.index, 2);
    EXPECT_EQ(counter.clicks, 0) << "the list is on top of what lies below it";
    EXPECT_EQ(go.transform().find(Dropdown::kListName), nullptr);

    click(150, 515);
    ASSERT_NE(go.transform().find(Dropdown::kListName), nullptr);
    // This point is off both the list and the dropdown. It must close the list and leave the value
    // at 2, as cancelling is not choosing.
    click(900, 100);
    EXPECT_EQ(go.transform().find(Dropdown::kListName), nullptr) << "a press outside closes it";
    EXPECT_EQ(dropdown.value(), 2);

    // Three options give valid indices 0..2, so 7 becomes 2.
    dropdown.setValue(7);
    EXPECT_EQ(dropdown.value(), 2) << "clamped to the last option";
}

TEST_F(Controls, ValuesStayInTheirRanges) {
    struct SliderCase {
        float min, max;
        bool whole;
        float set, expected;
    };
    // 4.6 rounds to 5 when only whole numbers are allowed. 2.6 would round to 3, above the maximum
    // of 2.5, so the expected value is 2, the highest whole number in the range. NaN compares
    // false with everything and would slip through a plain clamp; it has to end at the minimum.
    for (const SliderCase& c :
         {SliderCase{0, 1, false, 1.5f, 1}, SliderCase{0, 1, false, -3, 0}, SliderCase{2, 10, true, 4.6f, 5},
          SliderCase{0.5f, 2.5f, true, 2.6f, 2}, SliderCase{0, 1, false, std::nanf(""), 0}}) {
        Slider s;
        s.minValue = c.min;
        s.maxValue = c.max;
        s.wholeNumbers = c.whole;
        s.setValue(c.set);
        EXPECT_FLOAT_EQ(s.value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
    }
    Slider narrowed;
    narrowed.setValue(0.8f);
    // The limit changes after the value was set and nothing sets the value again, so value() has
    // to reflect the limits as they are now, not as they were at setValue.
    narrowed.maxValue = 0.5f;
    EXPECT_FLOAT_EQ(narrowed.value(), 0.5f) << "a range narrowed later still clamps";

    // Only the first entry spells out std::pair: the list's element type is deduced from it, and
    // the braced entries after it have no type of their own.
    for (auto [set, expected] : {std::pair{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}}) {
        Image image;
        image.setFillAmount(set);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected);
        Scrollbar bar;
        bar.setValue(set);
        bar.setSize(set);
        EXPECT_FLOAT_EQ(bar.value(), expected);
        EXPECT_FLOAT_EQ(bar.size(), expected);
    }
}

TEST_F(Controls, ASceneValueOutOfRangeReadsClamped) {
    // These values come from scene text rather than from calls to the setters, so a clamp in
    // setValue or setFillAmount alone would not be proof enough for this case.
    ASSERT_TRUE(world.loadSceneText(R"({"objects": [{"name": "Bar", "components": [
      {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 5},
      {"type": "Image", "imageType": "Filled", "fillAmount": -2}]}]})"));
    GameObject* bar = world.scene().find("Bar");
    EXPECT_FLOAT_EQ(bar->getComponent<Slider>()->value(), 1);
    EXPECT_FLOAT_EQ(bar->getComponent<Image>()->fillAmount(), 0);
}

TEST_F(Controls, SliderFollowsThePointerAndReportsItsValue) {
    GameObject& canvas = makeCanvas();
    GameObject& go = makeImage("Volume", canvas, {100, 100, 200, 20});
    auto& slider = go.addComponent<Slider>();
    auto& counter = world.create("Manager").addComponent<Counter>();
    ASSERT_TRUE(slider.onValueChanged.addBinding(counter, "setAmount"));
    GameObject& fill = makeRect("Fill", go, {0, 0, 0, 20});
    slider.fillRect = Ref<RectTransform>(fill.getComponent<RectTransform>());

    // The slider starts at x 100 and is 200 wide, so x 250 gives (250 - 100) / 200 = 0.75. The
    // press alone sets the value, before any movement.
    press(250, 110);
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    EXPECT_FLOAT_EQ(counter.amount, 0.75f);
    // -1 lies outside the slider's range, so it can only survive if setValue sends no event.
    // Without this reset, a repeated 0.75 would look the same as no call.
    counter.amount = -1;
    slider.setValue(0.75f);
    EXPECT_FLOAT_EQ(counter.amount, -1) << "setting the value it has is no change to report";
    // x 120 gives 20 / 200 = 0.1. The pointer is still down from the press, and the frame after
    // the move is what lets the slider see it.
    moveTo(120, 110);
    world.frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 0.1f) << "dragging follows from the first pixel";
    moveTo(900, 110);
    world.frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 1) << "past the end";
    release(900, 110);
    // At the value 1 the fill covers the slider's full width of 200, although its own rect was
    // made with width 0.
    EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->canvasRect().width, 200) << "the fill follows";
}

TEST_F(Controls, ASliderRunsInItsDirectionAndLaysItsFillAndHandleOutThatWay) {
    struct Case {
        SliderDirection direction;
        float atPointer;           // the value under a pointer a quarter across and three quarters up
        Vector2 fillMin, fillMax;  // anchors at the value 0.25
        float handle;              // the handle's anchor on the slider's axis
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, 0.25f, {0, 0}, {0.25f, 1}, 0.25f},
        {SliderDirection::RightToLeft, 0.75f, {0.75f, 0}, {1, 1}, 0.75f},
        {SliderDirection::BottomToTop, 0.75f, {0, 0}, {1, 0.25f}, 0.25f},
        {SliderDirection::TopToBottom, 0.25f, {0, 0.75f}, {1, 1}, 0.75f},
    };
    GameObject& canvas = makeCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        GameObject& go = makeImage("Slider", canvas, {100, 100, 200, 200});
        auto& slider = go.addComponent<Slider>();
        slider.direction = c.direction;
        auto& fill = *makeRect("Fill", go, {}).getComponent<RectTransform>();
        // The upper anchors start at 1, so on the axis the slider does not run along, the fill is
        // expected to keep reaching the far edge in every direction.
        fill.anchorMax = {1, 1};
        auto& handle = *makeRect("Handle", go, {}).getComponent<RectTransform>();
        slider.fillRect = Ref<RectTransform>(&fill);
        slider.handleRect = Ref<RectTransform>(&handle);
        // On a 200 x 200 slider at (100, 100), the pointer at (150, 250) is 50 / 200 = 0.25 across
        // and 150 / 200 = 0.75 up. The two reversed directions count from the other end: 1 - 0.25
        // = 0.75 for right to left and 1 - 0.75 = 0.25 for top to bottom.
        EXPECT_FLOAT_EQ(pointerFraction(*go.getComponent<RectTransform>(), {150, 250}, c.direction),
                        c.atPointer);
        slider.setValue(0.25f);
        // The anchors are read only after a frame, which gives the slider the chance to lay out
        // its fill and handle for the new value.
        world.frames(1);
        EXPECT_EQ(fill.anchorMin, c.fillMin);
        EXPECT_EQ(fill.anchorMax, c.fillMax);
        const bool horizontal =
            c.direction == SliderDirection::LeftToRight || c.direction == SliderDirection::RightToLeft;
        // Both anchors of the handle must meet in one point on the slider's axis; if they
        // differed, the handle would stretch with the slider's size.
        EXPECT_FLOAT_EQ(horizontal ? handle.anchorMin.x : handle.anchorMin.y, c.handle);
        EXPECT_FLOAT_EQ(horizontal ? handle.anchorMax.x : handle.anchorMax.y, c.handle);
        // Every case builds its slider in the same place, so the old one goes at once and cannot
        // overlap the next.
        destroyImmediate(go);
    }
}

TEST_F(Controls, ScrollViewMovesByWheelAndDragWithinBoundsAndClipsItsContent) {
    GameObject& canvas = makeCanvas();
    GameObject& view = makeImage("View", canvas, {0, 200, 200, 100});
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.horizontal = false;
    // The content is 300 high in a view of 100, so its y runs from -200, with the tops level, to
    // 0, with the bottoms level.
    GameObject& content = makeRect("Content", view, {0, -200, 200, 300});  // top aligned with the view's
    auto& position = content.getComponent<RectTransform>()->anchoredPosition;
    scroll.content = Ref<RectTransform>(content.getComponent<RectTransform>());
    GameObject& row = makeImage("Row", content, {0, 0, 200, 40});       // the bottom row, out of view
    GameObject& tall = makeImage("Tall", content, {0, 150, 200, 100});  // half in view, half below it
    GameObject& bar = makeImage("Bar", canvas, {200, 200, 20, 100});
    auto& scrollbar = bar.addComponent<Scrollbar>();
    scrollbar.direction = SliderDirection::BottomToTop;
    scroll.verticalScrollbar = Ref<Scrollbar>(&scrollbar);
    world.frames(1);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
    // The view spans y 200..300 and Tall spans 150..250 on the canvas. 220 is in both, while 170
    // is inside Tall but below the view.
    EXPECT_EQ(hitAt(100, 220), &tall);
    EXPECT_EQ(hitAt(100, 170), nullptr) << "the clipped part of the content is not hit";

    // The wheel acts on what is under the pointer, so the pointer is put over the view first.
    moveTo(100, 250);
    world.script().scroll(-3);  // towards the user: further down the content
    world.frames(1);
    // Three notches move the content from -200 to -140, which is 20 units a notch. At that rate
    // 100 notches would go 2000 units, far past the bound at 0.
    EXPECT_FLOAT_EQ(position.y, -140);
    world.script().scroll(-100);
    world.frames(1);
    EXPECT_FLOAT_EQ(position.y, 0) << "stops at the bottom";
    EXPECT_FLOAT_EQ(scrollbar.value(), 0);
    // The scrollbar's size is the share of the content in view, 100 of 300. Its value is 0 at the
    // bottom and 1 at the top.
    EXPECT_FLOAT_EQ(scrollbar.size(), 1.0f / 3);
    EXPECT_EQ(hitAt(100, 220), &row);
    ui.drawUi();
    bool clipped = false;
    // Row is the one image here that is 40 units high, so its height picks out its quad in the
    // draw list.
    for (const UiQuad& q : ui.lastDrawList().quads)
        if (q.rect.height == 40) clipped = q.clip == Rect{0, 200, 200, 100};
    EXPECT_TRUE(clipped) << "content quads carry the view's clip";

    press(100, 220);
    moveTo(100, 290);  // past the drag threshold: 70 units up would overshoot the bottom bound
    world.frames(1);
    EXPECT_FLOAT_EQ(position.y, 0);
    // The drag follows the pointer's last position, not the press: from 290 to 210 is -80,
    // starting at the bound of 0. Measured from the press at 220 it would be only -10, so the 70
    // units lost against the bound are not owed back.
    moveTo(100, 210);
    world.frames(1);
    EXPECT_FLOAT_EQ(position.y, -80);
    release(100, 210);

    // Halfway through the range -200..0 is -100. The link runs both ways: scrolling moved the bar
    // earlier, and here the bar moves the content.
    scrollbar.setValue(0.5f);
    world.frames(1);
    EXPECT_FLOAT_EQ(position.y, -100) << "moving the scrollbar scrolls the view";
}

TEST_F(Controls, ADragScrollsByCanvasUnitsOnAScaledCanvas) {
    GameObject& canvas = makeCanvas();
    canvas.getComponent<Canvas>()->referenceHeight = 360;  // two pixels per canvas unit
    GameObject& view = makeImage("View", canvas, {0, 100, 100, 50});
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.horizontal = false;
    GameObject& content = makeRect("Content", view, {0, -100, 100, 150});  // top aligned with the view's
    scroll.content = Ref<RectTransform>(content.getComponent<RectTransform>());
    makeImage("Row", content, {0, 0, 100, 150});
    world.frames(1);
    // The view's 0..100 by 100..150 canvas units cover pixels 0..200 by 200..300, so this press is
    // inside it.
    press(100, 250);
    moveTo(100, 290);
    world.frames(1);
    // 40 pixels are 20 canvas units, so the content goes from -100 to -80. Using raw pixels would
    // give -60, which is also within the bounds and would not be hidden by clamping.
    EXPECT_FLOAT_EQ(content.getComponent<RectTransform>()->anchoredPosition.y, -80);
    release(100, 290);
}

TEST_F(Controls, TogglesInAGroupActAsRadioButtons) {
    GameObject& canvas = makeCanvas();
    auto& group = world.create("Modes").addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        auto& t =
            makeImage("Mode" + std::to_string(i), canvas, {100.0f * i, 0, 80, 40}).addComponent<Toggle>();
        t.group = Ref<ToggleGroup>(&group);
        // Sets the starting state, with only the first toggle on, without sending change events.
        t.setIsOnWithoutNotify(i == 0);
        toggles.push_back(&t);
    }
    auto& counter = world.create("Manager").addComponent<Counter>();
    ASSERT_TRUE(toggles[2]->onValueChanged.addBinding(counter, "setFlag"));
    // The toggles start at x 0, 100 and 200 and are 80 wide, so 240 is in the third. Turning it on
    // must turn the first one off through the group.
    click(240, 20);
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_TRUE(counter.flag) << "the bound method gets the new value";
    EXPECT_FALSE(toggles[0]->isOn());
    click(240, 20);
    EXPECT_TRUE(toggles[2]->isOn()) << "the last one on stays on";
}

TEST_F(Controls, InputFieldTypesTextEventsEditsByKeysAndSubmitsOnReturnWhileSelected) {
    GameObject& canvas = makeCanvas();
    GameObject& go = makeImage("Name", canvas, {0, 0, 300, 40});
    auto& field = go.addComponent<InputField>();
    auto& shown = makeRect("Shown", go, {0, 0, 300, 40}).addComponent<Text>();
    field.textComponent = Ref<Text>(&shown);
    auto& counter = world.create("Manager").addComponent<Counter>();
    ASSERT_TRUE(field.onSubmit.addBinding(counter, "setName"));
    // A shortcut that must keep working while the field takes text.
    auto& shortcut = makeImage("Shortcut", canvas, {600, 0, 50, 50}).addComponent<Button>();
    shortcut.key = KeyCode::F5;
    ASSERT_TRUE(shortcut.onClick.addBinding(counter, "ping"));
    // Press and release each get their own frame, so the key is seen going down and coming up even
    // when the same key is tapped twice running.
    auto tap = [&](KeyCode k) {
        world.script().key(k, true);
        world.frames(1);
        world.script().key(k, false);
        world.frames(1);
    };
    // Text arrives separately from keys, as it does from a keyboard layout or an input method, so
    // the test can send either one without the other.
    auto type = [&](const char* text) {
        world.input().pushText(text);
        world.frames(1);
    };
    field.setText("Al");
    type("x");
    tap(KeyCode::Return);
    EXPECT_EQ(field.text(), "Al") << "not selected: text goes nowhere";
    EXPECT_EQ(counter.name, "") << "not selected: Return does nothing";
    EXPECT_FALSE(world.input().textInputRequest());

    click(10, 10);
    EXPECT_TRUE(world.input().textInputRequest()) << "a focused field asks for text input";
    type("é");
    EXPECT_EQ(field.text(), "Alé");
    tap(KeyCode::E);
    EXPECT_EQ(field.text(), "Alé") << "a key alone types nothing: the layout's text does";
    // é is two bytes in UTF-8. Removing one of them would leave an invalid string.
    tap(KeyCode::Backspace);
    EXPECT_EQ(field.text(), "Al") << "the whole character goes, not one byte of it";
    // This gives \"Alex\"; two steps left put the caret after \"Al\", so ł lands before \"ex\" and
    // the caret then stands after it. Delete therefore takes the e.
    type("ex");
    tap(KeyCode::Left);
    tap(KeyCode::Left);
    type("ł");
    EXPECT_EQ(field.text(), "Alłex") << "typing goes in at the caret";
    tap(KeyCode::Delete);
    EXPECT_EQ(field.text(), "Alłx");
    world.input().pushComposition("か");
    world.frames(1);
    EXPECT_EQ(field.text(), "Alłx") << "a composition is not typed yet";
    // The composition appears only in the shown text, at the caret, while the field's own text
    // stays as it was.
    EXPECT_EQ(shown.text, "Alłかx");
    // The caret is a byte offset: 1 + 1 for \"Al\", 2 for ł and 3 for か make 7.
    EXPECT_EQ(shown.caret, std::string("Alłか").size()) << "the caret stands after the composition";
    // An empty composition ends the one in progress without typing anything.
    world.input().pushComposition("");
    tap(KeyCode::F5);
    EXPECT_EQ(counter.clicks, 1) << "keys still drive shortcuts";
    tap(KeyCode::End);
    tap(KeyCode::Return);
    EXPECT_EQ(counter.name, "Alłx");
    EXPECT_FALSE(field.isFocused());
    // npos stands for no caret, so the text component stops drawing one once the field has lost
    // focus.
    EXPECT_EQ(shown.caret, std::string::npos);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(world.input().textInputRequest()) << "no field asks any more";

    field.characterLimit = 3;
    field.setText("abcd");
    EXPECT_EQ(field.text(), "abc");
    field.setText("é");
    click(10, 10);
    // One é is already there and the limit is 3, so two of the three typed fit. Counting bytes
    // would go wrong here, since the result is 3 characters but 6 bytes.
    type("ééé");
    EXPECT_EQ(field.text(), "ééé") << "the limit counts characters, and drops what has no room";
}

}  // namespace
}  // namespace engine::testing
