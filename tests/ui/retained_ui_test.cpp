// The UI keeps its tree and its drawing between frames: whatever path a value takes to change, the next
// frame draws and hit-tests exactly what a tree built afresh from the scene would.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

// Compares with plain equality and no tolerance: what was kept must match a fresh drawing exactly,
// down to the clip, texture and corners.
bool sameQuad(const UiQuad& a, const UiQuad& b) {
    return a.rect == b.rect && a.color == b.color && a.texture == b.texture && a.uv == b.uv &&
           a.clip == b.clip && a.world == b.world && a.corners == b.corners;
}

// The size is checked first so the loop never reads past the end of b. Quads are compared position
// by position, so the same quads in another order count as different.
bool sameQuads(const std::vector<UiQuad>& a, const std::vector<UiQuad>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameQuad(a[i], b[i])) return false;
    return true;
}

// A panel of three labelled buttons on a canvas with a reference height of 720 units.
class RetainedUi : public UiFixture {
protected:
    // The panel starts at (100, 100) and the buttons stand 200 units apart, so Button0 covers x
    // 100 to 250 and y 100 to 150. Each label has its anchors at the button's corners and no size
    // delta, which makes it exactly as large as its button.
    RetainedUi() {
        GameObject& canvas = makeCanvas();
        panel = &makeRect("Panel", canvas, {100, 100, 600, 200});
        for (int i = 0; i < 3; ++i) {
            GameObject& button = makeImage("Button" + std::to_string(i), *panel, {200.0f * i, 0, 150, 50});
            buttons.push_back(&button);
            GameObject& label = world.create("Label", &button.transform());
            auto& r = label.addComponent<RectTransform>();
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.sizeDelta = {};
            Text& text = label.addComponent<Text>();
            text.text = "Go " + std::to_string(i);
            text.fontSize = 20;
            labels.push_back(&text);
        }
        // Lets the UI build and draw everything first, so a test changes values that already have
        // a drawing kept for them.
        world.frames(2);
    }

    // What a tree built from the scene now would draw.
    std::vector<UiQuad> drawnAfresh() {
        // A new tree has nothing kept from earlier frames, so its quads depend on the scene alone.
        // It fills a list of its own and leaves the system's drawing as it was.
        UiTree fresh;
        fresh.update(world.scene());
        UiDrawList list;
        fresh.draw(list);
        return list.quads;
    }

public:  // for the cases below
    using UiFixture::makeImage;
    GameObject* panel = nullptr;
    std::vector<GameObject*> buttons;
    // Shares its index with buttons: labels[i] is the text on the child of buttons[i].
    std::vector<Text*> labels;
};

// One way of altering the scene. The name becomes part of the test's name, so GoogleTest needs it
// to be unique and free of spaces and punctuation.
struct Change {
    const char* name;
    // Gets the fixture and changes values on its objects directly, without telling the UI system
    // that anything changed.
    std::function<void(RetainedUi&)> apply;
};

class RetainedUiChange : public RetainedUi, public ::testing::WithParamInterface<Change> {};

TEST_P(RetainedUiChange, IsDrawnTheNextFrameAsAFreshTreeWouldDrawIt) {
    // A copy, not a reference, because the frame below draws into the system's list again.
    const std::vector<UiQuad> before = ui.lastDrawList().quads;
    GetParam().apply(*this);
    world.frames(1);
    // Without this check, a change that has no visible effect would pass the comparison below even
    // if the UI had missed it.
    EXPECT_FALSE(sameQuads(ui.lastDrawList().quads, before)) << "the change shows nothing";
    EXPECT_TRUE(sameQuads(ui.lastDrawList().quads, drawnAfresh()));
    // Nothing changes before this second frame, so it shows that the new drawing is also what was
    // kept.
    world.frames(1);
    EXPECT_TRUE(sameQuads(ui.lastDrawList().quads, drawnAfresh())) << "the frame after";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RetainedUiChange,
    ::testing::Values(
        Change{"TextOfTheSameLength", [](RetainedUi& f) { f.labels[1]->text = "Go 7"; }},
        Change{"LongerText", [](RetainedUi& f) { f.labels[1]->text = "Go on now"; }},
        Change{"TextThroughTheRegistrysMethod",
               [](RetainedUi& f) {
                   // The text is set by calling the registered method by name, the path a binding
                   // takes, and not by assigning the field.
                   TypeRegistry::instance().find("Text")->findMethod("setText")->call(
                       *f.labels[0], {ArgKind::String, 0, 0, false, "Stop"});
               }},
        Change{"FieldsCopiedAsUndoDoes",
               [](RetainedUi& f) {
                   f.labels[2]->fontSize = 30;
                   // The two labels differ in text ("Go 0" and "Go 2") as well as in size, so
                   // copying fields between them is sure to show.
                   TypeRegistry::instance().find("Text")->copyFields(*f.labels[0], *f.labels[2]);
               }},
        Change{"FontSize", [](RetainedUi& f) { f.labels[2]->fontSize = 28; }},
        Change{"TextColour", [](RetainedUi& f) { f.labels[0]->color = Color::red(); }},
        Change{"Tint", [](RetainedUi& f) { f.buttons[0]->getComponent<Image>()->tint = Color::red(); }},
        Change{"FillAmount",
               [](RetainedUi& f) {
                   auto* image = f.buttons[1]->getComponent<Image>();
                   image->type = ImageType::Filled;
                   image->setFillAmount(0.5f);
               }},
        Change{"ButtonRect",
               [](RetainedUi& f) { f.buttons[1]->getComponent<RectTransform>()->anchoredPosition.y = 40; }},
        Change{"ParentMoved",
               [](RetainedUi& f) { f.panel->getComponent<RectTransform>()->anchoredPosition.x = 300; }},
        Change{"ParentDeactivated", [](RetainedUi& f) { f.panel->setActive(false); }},
        Change{"GraphicDisabled", [](RetainedUi& f) { f.labels[1]->setEnabled(false); }},
        Change{"SiblingOrder", [](RetainedUi& f) { f.buttons[2]->transform().setSiblingIndex(0); }},
        Change{"ButtonDestroyed", [](RetainedUi& f) { destroyImmediate(*f.buttons[0]); }},
        Change{"ButtonAdded",
               [](RetainedUi& f) {
                   f.makeImage("New", *f.panel, {0, 100, 40, 40});
               }},
        Change{"CanvasReferenceHeight",
               [](RetainedUi& f) {
                   // The canvas is the panel's parent. Half the reference height on the same 720
                   // pixel screen makes a unit two pixels, so everything doubles in size.
                   f.panel->transform().parent()->gameObject().getComponent<Canvas>()->referenceHeight = 360;
               }},
        Change{"ScreenResized", [](RetainedUi&) { Screen::setSize(640, 360); }}),
    [](const ::testing::TestParamInfo<Change>& p) { return std::string(p.param.name); });

TEST_F(RetainedUi, HitTestsFollowAMovedParentAndAReactivatedOne) {
    EXPECT_EQ(hitAt(110, 110), buttons[0]);
    // Button0 now covers y 400 to 450. Only the parent was touched, so the button's own place must
    // be worked out again from it.
    panel->getComponent<RectTransform>()->anchoredPosition = {100, 400};
    EXPECT_EQ(hitAt(110, 110), nullptr);
    EXPECT_EQ(hitAt(110, 410), buttons[0]);
    panel->setActive(false);
    // A frame runs with the panel inactive, so the kept tree has really dropped its buttons before
    // they are asked for again.
    world.frames(1);
    EXPECT_EQ(hitAt(110, 410), nullptr);
    panel->setActive(true);
    EXPECT_EQ(hitAt(110, 410), buttons[0]);
    // With the button's image out of the way the label is still there, but it takes no pointer
    // either, so nothing is hit.
    buttons[0]->getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(hitAt(110, 410), nullptr);
}

TEST_F(RetainedUi, AWorldSpaceCanvasDrawsWhereItsObjectHasMoved) {
    GameObject& canvas = panel->transform().parent()->gameObject();
    canvas.getComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    // Drawn once in world space before the snapshot, so the difference found below comes from the
    // move and not from the new render mode.
    world.frames(1);
    const std::vector<UiQuad> before = ui.lastDrawList().quads;
    canvas.transform().setPosition({0, 0, 10});
    world.frames(1);
    EXPECT_FALSE(sameQuads(ui.lastDrawList().quads, before));
    EXPECT_TRUE(sameQuads(ui.lastDrawList().quads, drawnAfresh()));
}

// A canvas made later but sorted below draws first: a label of it that grows moves every quad drawn after.
TEST_F(RetainedUi, AGrowingLabelOnACanvasSortedFirstMovesTheLaterCanvasesQuads) {
    // Sort order -1 is below the first canvas's 0, so the caption's quads come ahead of the
    // panel's in the draw list.
    GameObject& back = makeCanvas("Back", -1);
    Text& caption = makeRect("Caption", back, {0, 600, 400, 50}).addComponent<Text>();
    caption.text = "A";
    world.frames(1);
    // More characters need more quads, which pushes every quad of the other canvas further back in
    // the list.
    caption.text = "A longer caption";
    world.frames(1);
    // Now a label behind the shifted part changes. If the UI still went by the place its quads had
    // before the caption grew, the new ones would overwrite the wrong entries.
    labels[0]->text = "Go 9";
    world.frames(1);
    EXPECT_TRUE(sameQuads(ui.lastDrawList().quads, drawnAfresh()));
}

}  // namespace
}  // namespace engine::testing
