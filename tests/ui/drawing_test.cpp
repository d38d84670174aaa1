// What reaches the backend: the retained UI in canvas order, text laid out with the font, and the
// immediate-mode GUI pass in the same frame.
#include "engine/render/null/null_renderer.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_layout.hpp"
#include "ui_fixture.hpp"

namespace engine::testing {
namespace {

class Drawing : public UiFixture {
protected:
    Drawing() { RenderBackend::setCurrent(&backend); }
    ~Drawing() override { RenderBackend::setCurrent(nullptr); }
    NullRenderer backend;
};

// Draws one immediate-mode button and counts its clicks.
class PauseGui : public Behaviour {
public:
    int clicks = 0;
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
    release(50, 680);
    EXPECT_EQ(gui.clicks, 1);
    press(50, 680);
    release(500, 300);
    EXPECT_EQ(gui.clicks, 1) << "released elsewhere";
    press(500, 300);
    release(50, 680);
    EXPECT_EQ(gui.clicks, 1) << "pressed elsewhere";

    ASSERT_FALSE(backend.lastUi().quads.empty());
    EXPECT_EQ(backend.lastUi().quads.front().rect, (Rect{20, 660, 100, 40}));
    EXPECT_GT(backend.lastUi().quads.size(), 1u) << "the label's glyphs follow the button";
}

TEST_F(Drawing, CanvasesDrawInSortOrderWithTheGuiPassOnTop) {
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

TEST(TextLayout, WrapsAtWordsBreaksAtNewlinesAndAligns) {
    Font& font = Font::standard();
    ASSERT_TRUE(font.hasFile()) << "DejaVu Sans is expected on this machine";
    const FontAtlas& atlas = font.atlas(20);
    float word = 0;
    for (char c : std::string("word")) word += atlas.glyph(static_cast<unsigned char>(c)).advance;

    Rect box{100, 100, word * 2.5f, 200};  // room for two words and a space, not three
    std::vector<UiQuad> quads;
    TextStyle right{TextAnchor::UpperRight, Color::black(), true, {}};
    TextMetrics m = layoutText(atlas, "word word word\nword", box, right, &quads);
    EXPECT_EQ(m.lineCount, 3);
    EXPECT_FLOAT_EQ(m.height, 3 * atlas.lineHeight);
    ASSERT_EQ(quads.size(), 16u) << "one quad per visible glyph";
    EXPECT_NEAR(quads[7].rect.xMax(), box.xMax(), atlas.pixelSize * 0.2f) << "right aligned";
    EXPECT_LT(quads[8].rect.y, quads[0].rect.y) << "the third word is on the next line";
    EXPECT_EQ(quads[0].texture, atlas.texture);
    EXPECT_GT(quads[0].uv.width, 0);

    TextStyle noWrap{TextAnchor::MiddleCenter, Color::black(), false, {}};
    EXPECT_EQ(layoutText(atlas, "word word word", box, noWrap, nullptr).lineCount, 1);
}

TEST(TextLayout, WithoutAFontFileTextStillLaysOutWithAFixedAdvance) {
    Font missing({});
    const FontAtlas& atlas = missing.atlas(10);
    std::vector<UiQuad> quads;
    TextMetrics m = layoutText(atlas, "ab cd", {0, 0, 1000, 100}, {}, &quads);
    EXPECT_FLOAT_EQ(m.width, 25);
    EXPECT_EQ(m.lineCount, 1);
    EXPECT_TRUE(quads.empty()) << "nothing to draw the glyphs with";
}

}  // namespace
}  // namespace engine::testing
