// Layout of rect transforms and which graphic the pointer hits.
#include "engine/ui/text.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

using Layout = UiFixture;
using HitTesting = UiFixture;

// Sizes below are in canvas units: 1440 pixels over a reference height of 720 is a scale of 2, so
// the 1280 pixel wide screen is a canvas of 640 x 720 units.
TEST_F(Layout, AnchorsPlaceRectsInTheParentAndScaleToTheScreen) {
    Screen::setSize(1280, 1440);  // twice the reference height: two pixels per unit
    GameObject& canvas = makeCanvas();
    GameObject& panel = world.create("Panel", &canvas.transform());
    auto& rt = panel.addComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {-40, -40};  // 20 units of margin on every side
    GameObject& corner = world.create("Corner", &panel.transform());
    auto& c = corner.addComponent<RectTransform>();
    c.anchorMin = c.anchorMax = {1, 1};
    c.pivot = {1, 1};
    c.sizeDelta = {50, 30};

    // The anchors span the whole canvas, so the size is 640 - 40 by 720 - 40, and the 40 taken off
    // is shared evenly between opposite sides.
    EXPECT_EQ(rt.canvasRect(), (Rect{20, 20, 600, 680}));
    // The pivot, the rect's own top right corner, sits on the panel's top right corner at (620,
    // 700). Taking off the size of 50 x 30 gives (570, 670).
    EXPECT_EQ(c.canvasRect(), (Rect{570, 670, 50, 30}));
    EXPECT_EQ(c.screenRect(), (Rect{1140, 1340, 100, 60}));
    // A rect of its own is measured from its pivot, which is why a pivot at the top right gives a
    // negative origin.
    EXPECT_EQ(c.rect(), (Rect{-50, -30, 50, 30}));

    // Stretched along x, the size is set through sizeDelta relative to the anchors' span.
    rt.setSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    EXPECT_FLOAT_EQ(rt.rect().width, 300);
    EXPECT_FLOAT_EQ(rt.sizeDelta.x, 300 - 640);
    // Here both anchors are the same point, so their span is zero and the size asked for is the
    // size delta itself.
    c.setSizeWithCurrentAnchors(RectAxis::Vertical, 10);
    EXPECT_FLOAT_EQ(c.size().y, 10);
}

TEST_F(HitTesting, TopMostRaycastTargetWinsAndInactiveOrDisabledAreSkipped) {
    struct Case {
        const char* what;
        void (*change)(GameObject& back, GameObject& front);
        const char* expected;
    };
    const Case cases[] = {
        {"the later sibling is on top", [](GameObject&, GameObject&) {}, "Front"},
        {"a non-target lets the pointer through",
         [](GameObject&, GameObject& f) { f.getComponent<Image>()->raycastTarget = false; }, "Back"},
        {"an inactive object is skipped", [](GameObject&, GameObject& f) { f.setActive(false); }, "Back"},
        {"a disabled graphic is skipped",
         [](GameObject&, GameObject& f) { f.getComponent<Image>()->setEnabled(false); }, "Back"},
        {"children draw over their parent",
         [](GameObject& b, GameObject& f) { f.transform().setParent(&b.transform(), false); }, "Front"},
        {"nothing under the pointer",
         [](GameObject& b, GameObject& f) { b.setActive(false), f.setActive(false); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new scene, so what one case switches off or reparents can't
        // reach the next.
        world.runtime().setScene(std::make_unique<Scene>("Hits"));
        GameObject& canvas = makeCanvas();
        // Back covers 0 to 200 and Front 100 to 300 on both axes, so the point (150, 150) lies in
        // both and only the drawing order decides.
        GameObject& back = makeImage("Back", canvas, {0, 0, 200, 200});
        GameObject& front = makeImage("Front", canvas, {100, 100, 200, 200});
        // A label on top never takes the pointer unless asked to.
        GameObject& label = makeRect("Label", canvas, {0, 0, 400, 400});
        label.addComponent<Text>().text = "over everything";
        c.change(back, front);
        GameObject* hit = hitAt(150, 150);
        EXPECT_EQ(hit ? hit->name() : "nothing", c.expected ? c.expected : "nothing");
    }
}

// High is made first, so if scene order decided, Low would be drawn last and win. Orders 5 and 1
// put High on top instead.
TEST_F(HitTesting, CanvasesAreHitInSortOrderWhateverTheirSceneOrder) {
    GameObject& high = makeCanvas("High", 5);
    makeImage("OnHigh", high, {0, 0, 100, 100});
    GameObject& low = makeCanvas("Low", 1);
    makeImage("OnLow", low, {0, 0, 100, 100});
    EXPECT_EQ(hitAt(50, 50)->name(), "OnHigh");
    // Now 0 is below Low's 1. No frame runs in between: hitAt rebuilds the tree before it casts,
    // so the new order counts at once.
    high.getComponent<Canvas>()->sortOrder = 0;
    EXPECT_EQ(hitAt(50, 50)->name(), "OnLow");
}

}  // namespace
}  // namespace engine::testing
