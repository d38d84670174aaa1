// What reaches the backend: the retained UI in canvas order, text laid out with the font, and the
// immediate-mode GUI pass in the same frame.
#include <algorithm>

#include "engine/render/null/null_renderer.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_layout.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

// Puts a recording backend behind the UI and checks the quads that reach it after a frame. Quads
// come in drawing order, so their index shows what lies on top: world-space canvases, then screen
// canvases by sort order, then the immediate-mode GUI. The fixture registers its backend before a
// test body runs, and each test reads the list of the last frame drawn. The text layout tests need
// no world; they call layoutText directly and compare its quads and metrics with the font's own
// advances.
class Drawing : public UiFixture {
protected:
    Drawing() { world.context().provide<RenderBackend>(&backend); }
    // Withdrawn here because the backend is destroyed before the base fixture that owns the world,
    // which would otherwise be left holding a pointer to a dead object.
    ~Drawing() override { world.context().withdraw<RenderBackend>(&backend); }
    NullRenderer backend;
};

// Draws one immediate-mode button and counts its clicks.
class PauseGui : public Behaviour {
public:
    int clicks = 0;
    // One call both draws the button and reports a click on it, so the count rises in the GUI pass
    // in which the release is handled.
    void onGUI() override {
        if (Gui::button({20, 20, 100, 40}, "Pause")) ++clicks;
    }
    static void describe(TypeInfo<PauseGui>&) {}
};

TEST_F(Drawing, GuiButtonClicksOnReleaseOverItAndDrawsInTheSameFrame) {
    auto& gui = world.create("Hud").addComponent<PauseGui>();
    // The button spans x 20..120 and y 20..60 from the top-left; from the bottom-left y is 660..700.
    press(50, 680);
    EXPECT_EQ(gui.clicks, 0);
    // The press alone must not count. A click needs press and release on the same button, and the
    // two pairs below each break one half of that.
    release(50, 680);
    EXPECT_EQ(gui.clicks, 1);
    press(50, 680);
    release(500, 300);
    EXPECT_EQ(gui.clicks, 1) << "released elsewhere";
    press(500, 300);
    release(50, 680);
    EXPECT_EQ(gui.clicks, 1) << "pressed elsewhere";

    ASSERT_FALSE(backend.lastUi().quads.empty());
    // Gui rects count y down from the top, the backend's up from the bottom: on a screen 720 high,
    // 720 - 20 - 40 = 660.
    EXPECT_EQ(backend.lastUi().quads.front().rect, (Rect{20, 660, 100, 40}));
    EXPECT_GT(backend.lastUi().quads.size(), 1u) << "the label's glyphs follow the button";
}

TEST_F(Drawing, CanvasesDrawInSortOrderWithTheGuiPassOnTop) {
    // The canvas with the higher order is created first, so creation order would give red before
    // blue and fail the test.
    GameObject& top = makeCanvas("Top", 2);
    makeImage("Upper", top, {0, 0, 10, 10}).getComponent<Image>()->color = Color::red();
    GameObject& bottom = makeCanvas("Bottom", 1);
    makeImage("Lower", bottom, {0, 0, 20, 20}).getComponent<Image>()->color = Color::blue();
    world.create("Hud").addComponent<PauseGui>();
    world.frames(1);
    const auto& quads = backend.lastUi().quads;
    ASSERT_GE(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, Color::blue());
    EXPECT_EQ(quads[1].color, Color::red());
    EXPECT_EQ(quads[2].rect, (Rect{20, 660, 100, 40}));
}

// A world-space panel 200 x 100 units around its centre, at (1, 2, 3), turned a quarter about y and at a
// hundredth of a metre per unit: canvas x then runs along world -z, canvas y along world y.
GameObject& makeWorldCanvas(World& world) {
    GameObject& go = world.create("Panel");
    Canvas& canvas = go.addComponent<Canvas>();
    canvas.renderMode = RenderMode::WorldSpace;
    canvas.rectTransform().sizeDelta = {200, 100};
    go.transform().setPosition({1, 2, 3});
    go.transform().setEulerAngles({0, 90, 0});
    // The panel measures 2 by 1 in the world: y runs from 1.5 to 2.5, and z from 4 at its left
    // edge to 2 at its right, since canvas x runs along -z.
    go.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    return go;
}

void expectNear(Vector3 actual, Vector3 expected, const char* what) {
    // A quarter turn computed in floats does not come out exact, so each coordinate gets a small
    // tolerance.
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(Drawing, WorldCanvasQuadsAreCornersInTheSceneDrawnBeforeTheOverlay) {
    GameObject& screen = makeCanvas("Hud", -5);  // a lower sort order still draws over world panels
    makeImage("Badge", screen, {10, 20, 30, 40}).getComponent<Image>()->color = Color::blue();
    GameObject& panel = makeWorldCanvas(world);
    // From the panel's bottom-left (-100, -50): canvas units x -90..-60, y -30..10.
    makeImage("Sign", panel, {10, 20, 30, 40}).getComponent<Image>()->color = Color::red();
    world.frames(1);

    const auto& quads = backend.lastUi().quads;
    // One quad for each image and none for the canvases themselves, so the indices below are
    // fixed.
    ASSERT_EQ(quads.size(), 2u);
    const UiQuad& sign = quads[0];
    ASSERT_TRUE(sign.world);
    EXPECT_EQ(sign.color, Color::red());
    // A world quad carries no clip rectangle; the scroll view test below shows its content being
    // cut to shape instead.
    EXPECT_FALSE(sign.clip.width > 0 || sign.clip.height > 0);
    // Corners go anticlockwise from the bottom-left. Canvas x -90 becomes z 3 + 0.9 = 3.9 and x
    // -60 becomes 3.6; y -30 becomes 2 - 0.3 = 1.7 and y 10 becomes 2.1.
    expectNear(sign.corners[0], {1, 1.7f, 3.9f}, "bottom-left");
    expectNear(sign.corners[1], {1, 1.7f, 3.6f}, "bottom-right");
    expectNear(sign.corners[2], {1, 2.1f, 3.6f}, "top-right");
    expectNear(sign.corners[3], {1, 2.1f, 3.9f}, "top-left");

    EXPECT_FALSE(quads[1].world);
    EXPECT_EQ(quads[1].color, Color::blue());
    EXPECT_EQ(quads[1].rect, (Rect{10, 20, 30, 40})) << "screen-space output as before";
}

TEST_F(Drawing, LabelsOnWorldCanvasesDrawTheirGlyphsOnThePanel) {
    // Without a font file text yields no quads, so the test could say nothing about glyphs.
    ASSERT_TRUE(Font::standard().hasFile());
    GameObject& panel = makeWorldCanvas(world);
    // The label covers the whole panel, so the panel's edges in the world are the limits for every
    // glyph corner.
    GameObject& label = makeRect("Label", panel, {0, 0, 200, 100});
    label.addComponent<Text>().text = "STOP";
    world.frames(1);

    const auto& quads = backend.lastUi().quads;
    ASSERT_EQ(quads.size(), 4u) << "one quad per glyph";
    for (const UiQuad& glyph : quads) {
        ASSERT_TRUE(glyph.world);
        EXPECT_EQ(glyph.texture, Font::standard().atlas(label.getComponent<Text>()->fontSize).texture)
            << "glyphs at the font size in canvas units";
        for (Vector3 corner : glyph.corners) {
            EXPECT_NEAR(corner.x, 1, 1e-4f) << "in the panel's plane";
            EXPECT_GE(corner.y, 1.5f - 1e-4f);
            EXPECT_LE(corner.y, 2.5f + 1e-4f);
            EXPECT_GE(corner.z, 2 - 1e-4f);
            EXPECT_LE(corner.z, 4 + 1e-4f);
        }
    }
    // Reading direction is canvas x, which runs along -z, so the first letter has a larger z than
    // the last. A mirrored panel would reverse this.
    EXPECT_GT(quads[0].corners[0].z, quads[3].corners[0].z) << "left to right along the panel's x";
}

TEST_F(Drawing, ScrollViewsOnWorldCanvasesCutTheirContentToTheView) {
    GameObject& panel = makeWorldCanvas(world);
    GameObject& view = makeRect("View", panel, {0, 0, 100, 50});
    // No content is assigned: the view cuts the children placed under it all the same.
    view.addComponent<ScrollRect>();
    // The view spans canvas units x -100..0, y -50..0; the rows sit 40 units apart from its bottom.
    for (int row = 0; row < 3; ++row) {
        GameObject& line = makeImage("Row " + std::to_string(row), view, {0, 40.0f * row, 100, 20});
        line.getComponent<Image>()->color = Color(0.1f * static_cast<float>(row + 1), 0, 0, 1);
    }
    world.frames(1);

    const auto& quads = backend.lastUi().quads;
    // In a view 50 units high the rows span 0..20, 40..60 and 80..100. The first is whole, the
    // second keeps 10 of its 20 units, and the third lies outside.
    ASSERT_EQ(quads.size(), 2u) << "the row wholly outside the view is not drawn";
    EXPECT_EQ(quads[0].uv, (Rect{0, 0, 1, 1})) << "the row inside is whole";
    const UiQuad& cut = quads[1];
    // The texture has to be cut in the same proportion as the shape, 10 / 20 = 0.5, or the image
    // would be squeezed into the remaining part.
    EXPECT_NEAR(cut.uv.height, 0.5f, 1e-5f) << "the row half inside keeps the lower half of its texture";
    EXPECT_NEAR(cut.uv.y, 0, 1e-5f);
    // The view's bottom is at canvas y -50, so the row starts at -10, which is 2 - 0.1 = 1.9 in
    // the world. The view's top is at canvas y 0, world y 2. The left edge, x -100, is z 4.
    expectNear(cut.corners[0], {1, 1.9f, 4}, "its bottom-left, 10 units below the view's top");
    expectNear(cut.corners[3], {1, 2, 4}, "its top-left, cut at the view's top");
}

TEST(TextLayout, WrapsAtWordsBreaksAtNewlinesAndAligns) {
    Font& font = Font::standard();
    ASSERT_TRUE(font.hasFile()) << "DejaVu Sans is expected on this machine";
    const FontAtlas& atlas = font.atlas(20);
    // The expected widths are built from the atlas's own advances, so the test does not depend on
    // the font's exact measurements.
    float word = 0;
    for (char c : std::string("word")) word += atlas.glyph(static_cast<unsigned char>(c)).advance;

    Rect box{100, 100, word * 2.5f, 200};  // room for two words and a space, not three
    std::vector<UiQuad> quads;
    TextStyle right{TextAnchor::UpperRight, Color::black(), true, {}};
    // The lines are \"word word\", \"word\" wrapped for lack of room, and \"word\" after the
    // newline. Spaces and the newline give no quads, which leaves 4 x 4 = 16.
    TextMetrics m = layoutText(atlas, "word word word\nword", box, right, &quads);
    EXPECT_EQ(m.lineCount, 3);
    EXPECT_FLOAT_EQ(m.height, 3 * atlas.lineHeight);
    ASSERT_EQ(quads.size(), 16u) << "one quad per visible glyph";
    // Quad 7 is the last letter of the first line. The visible part of a glyph need not end
    // exactly at its advance, hence a tolerance of a fifth of the font size.
    EXPECT_NEAR(quads[7].rect.xMax(), box.xMax(), atlas.pixelSize * 0.2f) << "right aligned";
    EXPECT_LT(quads[8].rect.y, quads[0].rect.y) << "the third word is on the next line";
    EXPECT_NEAR(quads[11].rect.xMax(), box.xMax(), atlas.pixelSize * 0.2f)
        << "a wrapped line is aligned without the space before its break";
    EXPECT_EQ(quads[0].texture, atlas.texture);
    EXPECT_GT(quads[0].uv.width, 0);

    const float space = atlas.glyph(' ').advance;
    // The box is exactly the line's own width, so counting only narrower lines as fitting would
    // wrap it. Passing no quad list asks for the measurements alone.
    EXPECT_EQ(layoutText(atlas, "word word", Rect{0, 0, word + space + word, 100}, right, nullptr).lineCount,
              1)
        << "a line exactly as wide as the box fits";

    TextStyle noWrap{TextAnchor::MiddleCenter, Color::black(), false, {}};
    // The same box holds only two and a half words, but with wrapping off the text runs past it on
    // a single line.
    EXPECT_EQ(layoutText(atlas, "word word word", box, noWrap, nullptr).lineCount, 1);
}

TEST(TextLayout, ACaretBarStandsBeforeItsCharacterOnItsLine) {
    const FontAtlas& atlas = Font::standard().atlas(20);
    ASSERT_TRUE(atlas.texture) << "DejaVu Sans is expected on this machine";
    const float a = atlas.glyph('a').advance, e = atlas.glyph(0xE9).advance;
    const Rect box{100, 100, 400, 200};
    struct Case {
        const char* text;
        std::size_t caret;
        float x;  // from the left edge
        int line;
    };
    // Caret positions are byte offsets, while x is measured in advances: offset 3 in \"aéa\" is
    // one byte for a and two for é, so x is a + e. Around a line break, offset 1 is still the end
    // of the first line and offset 2 is the start of the second.
    const Case cases[] = {
        {"", 0, 0, 0},        {"aé", 0, 0, 0},   {"aéa", 3, a + e, 0},  // after the two bytes of é
        {"aé", 99, a + e, 0},                                           // past the end: at the end
        {"a\na", 2, 0, 1},    {"a\na", 1, a, 0},  // before the break: the first line's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.caret));
        std::vector<UiQuad> quads;
        TextStyle style{TextAnchor::UpperLeft, Color::red(), true, {}, c.caret};
        layoutText(atlas, c.text, box, style, &quads);
        // Glyph quads carry the atlas texture and the caret bar has none, which is how the two are
        // told apart.
        auto bar = std::find_if(quads.begin(), quads.end(), [](const UiQuad& q) { return !q.texture; });
        ASSERT_NE(bar, quads.end());
        EXPECT_NEAR(bar->rect.center().x, box.x + c.x, 0.01f);
        // y grows upwards, so each line further down lowers the bar's top by one line height from
        // the top of the box.
        EXPECT_FLOAT_EQ(bar->rect.yMax(), box.yMax() - atlas.lineHeight * static_cast<float>(c.line));
        EXPECT_EQ(bar->color, Color::red());
        // Exactly one bar: a caret at a line break or past the end must not be drawn twice.
        EXPECT_EQ(std::count_if(quads.begin(), quads.end(), [](const UiQuad& q) { return !q.texture; }), 1);
    }
}

TEST(TextLayout, WithoutAFontFileTextStillLaysOutWithAFixedAdvance) {
    Font missing({});
    const FontAtlas& atlas = missing.atlas(10);
    std::vector<UiQuad> quads;
    TextMetrics m = layoutText(atlas, "ab cd", {0, 0, 1000, 100}, {}, &quads);
    // Five characters, the space included, make 25 at size 10, so each advances 5, half the font
    // size. Layout and measuring thus go on working where nothing can be drawn.
    EXPECT_FLOAT_EQ(m.width, 25);
    EXPECT_EQ(m.lineCount, 1);
    EXPECT_TRUE(quads.empty()) << "nothing to draw the glyphs with";
}

}  // namespace
}  // namespace engine::testing
