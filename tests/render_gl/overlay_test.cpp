// What is drawn over the scene: immediate-mode batches in world space, world-space UI panels and
// screen-space UI quads.
#include <gtest/gtest.h>

#include "engine/render/ui_draw_list.hpp"
#include "tests/render_gl/gl_fixture.hpp"

namespace engine::testing {
namespace {

const Color kBackground{0.2f, 0.4f, 0.6f, 1};

struct BatchCase {
    const char* name;
    PrimitiveKind kind;
    std::vector<Vector3> vertices;
};

class GizmoBatch : public GlTest, public ::testing::WithParamInterface<BatchCase> {};

// The gizmo shader has no depth test: a shape placed behind the cube still shows over it.
TEST_P(GizmoBatch, DrawsOverTheSceneEvenWhenBehindIt) {
    constexpr int kSize = 65;  // odd, so the middle row lies on the line through the centre
    auto target = std::make_shared<RenderTexture>(kSize, kSize);
    Camera& camera = makeCamera({0, 0, -3}, kBackground, target);
    makeObject(Mesh::cube(), material("Unlit/Color", Color::red()));
    renderer_->renderCamera(camera, world_.scene());

    ImmediateBatch batch;
    batch.kind = GetParam().kind;
    batch.material = material("Custom/GizmoShader", Color::white());
    batch.vertices = GetParam().vertices;
    batch.colors.assign(batch.vertices.size(), Color::green());
    renderer_->drawImmediate(camera, {batch});

    RenderTexture::setActive(target);
    Texture2D image = readAll(kSize, kSize);
    bool found = false;
    for (int y = kSize / 2 - 2; y <= kSize / 2 + 2; ++y)
        found = found || bytes(image.getPixel(kSize / 2 + 3, y)) == bytes(Color::green());
    EXPECT_TRUE(found) << "centre " << bytes(image.getPixel(kSize / 2 + 3, kSize / 2));
    EXPECT_EQ(bytes(image.getPixel(kSize / 2, kSize / 2 + 9)), bytes(Color::red())) << "the cube around it";
}

constexpr float kZ = 2, kH = 0.6f;  // about 7 pixels either side of the centre
INSTANTIATE_TEST_SUITE_P(
    Kinds, GizmoBatch,
    ::testing::Values(
        BatchCase{"Lines", PrimitiveKind::Lines, {{-1, 0, kZ}, {1, 0, kZ}}},
        BatchCase{"Triangles",
                  PrimitiveKind::Triangles,
                  {{-kH, -kH, kZ}, {kH, -kH, kZ}, {kH, kH, kZ}, {-kH, -kH, kZ}, {kH, kH, kZ}, {-kH, kH, kZ}}},
        BatchCase{
            "Quads", PrimitiveKind::Quads, {{-kH, -kH, kZ}, {kH, -kH, kZ}, {kH, kH, kZ}, {-kH, kH, kZ}}},
        BatchCase{"Strip",
                  PrimitiveKind::TriangleStrip,
                  {{-kH, -kH, kZ}, {kH, -kH, kZ}, {-kH, kH, kZ}, {kH, kH, kZ}}}),
    [](const auto& c) { return std::string(c.param.name); });

class GizmoBlending : public GlTest {};

// The scale handle's corner: quads p0 p1 p2 p1 and p2 p1 p2 p0 in white at alpha 0.15 over black. Each
// pixel of the triangle is blended once, so it shows 0.15, not the 0.28 of a triangle drawn twice.
TEST_F(GizmoBlending, ACornerTriangleShowsItsOwnAlpha) {
    Camera& camera = makeCamera({0, 0, -3}, Color::black());
    renderer_->renderCamera(camera, world_.scene());
    const Vector3 p0{-kH, -kH, kZ}, p1{kH, -kH, kZ}, p2{-kH, kH, kZ};
    ImmediateBatch batch;
    batch.kind = PrimitiveKind::Quads;
    batch.material = material("Custom/GizmoShader", Color::white());
    batch.vertices = {p0, p1, p2, p1, p2, p1, p2, p0};
    batch.colors.assign(batch.vertices.size(), Color{1, 1, 1, 0.15f});
    renderer_->drawImmediate(camera, {batch});

    Texture2D image = readAll(Screen::width(), Screen::height());
    const Vector3 inside = camera.worldToScreenPoint((p0 + p1 + p2) / 3);
    const Color seen = image.getPixel(static_cast<int>(inside.x), static_cast<int>(inside.y));
    EXPECT_NEAR(seen.r, 0.15f, 0.01f) << bytes(seen);
    const Vector3 outside = camera.worldToScreenPoint(Vector3{kH, kH, kZ} * 0.9f);
    EXPECT_EQ(bytes(image.getPixel(static_cast<int>(outside.x), static_cast<int>(outside.y))),
              bytes(Color::black()))
        << "beyond the diagonal, where the corner's flat second quad lies";
}

class UiPass : public GlTest {
protected:
    // Clears the window through a camera, draws `list` over it and reads the window back.
    Texture2D draw(const UiDrawList& list) {
        Camera& camera = makeCamera({0, 0, -10}, kBackground);
        renderer_->renderCamera(camera, world_.scene());
        renderer_->drawUi(list);
        return readAll(Screen::width(), Screen::height());
    }
};

TEST_F(UiPass, AQuadCoversExactlyItsPixelRectFromTheBottomLeft) {
    UiDrawList list;
    list.quads.push_back({.rect = {10, 20, 30, 40}, .color = Color::yellow()});
    Texture2D image = draw(list);
    ASSERT_EQ(Screen::width(), kWindowWidth);
    for (auto [x, y] : {std::pair{10, 20}, {39, 59}, {25, 40}})
        EXPECT_EQ(bytes(image.getPixel(x, y)), bytes(Color::yellow())) << x << "," << y;
    for (auto [x, y] : {std::pair{9, 20}, {40, 20}, {10, 19}, {10, 60}})
        EXPECT_EQ(bytes(image.getPixel(x, y)), bytes(kBackground)) << x << "," << y;
}

TEST_F(UiPass, TexturesAreSampledUprightAndClipRectsCut) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->setPixel(0, 0, Color::red());
    texture->setPixel(1, 0, Color::green());
    texture->setPixel(0, 1, Color::blue());
    texture->setPixel(1, 1, Color::white());
    texture->apply();
    UiDrawList list;
    list.quads.push_back({.rect = {60, 10, 40, 40}, .texture = texture});
    list.quads.push_back({.rect = {110, 10, 40, 40}, .color = Color::magenta(), .clip = {110, 10, 20, 40}});
    Texture2D image = draw(list);
    EXPECT_EQ(bytes(image.getPixel(65, 15)), bytes(Color::red())) << "bottom-left texel at the bottom-left";
    EXPECT_EQ(bytes(image.getPixel(95, 15)), bytes(Color::green()));
    EXPECT_EQ(bytes(image.getPixel(65, 45)), bytes(Color::blue()));
    EXPECT_EQ(bytes(image.getPixel(115, 15)), bytes(Color::magenta()));
    EXPECT_EQ(bytes(image.getPixel(135, 15)), bytes(kBackground)) << "outside the clip";
}

TEST_F(UiPass, TranslucentQuadsBlendOverWhatIsBelow) {
    UiDrawList list;
    list.quads.push_back({.rect = {0, 0, 20, 20}, .color = Color{1, 1, 1, 0.5f}});
    Color seen = draw(list).getPixel(5, 5);
    EXPECT_NEAR(seen.r, 0.6f, 0.02f);
    EXPECT_NEAR(seen.g, 0.7f, 0.02f);
    EXPECT_NEAR(seen.b, 0.8f, 0.02f);
}

// A panel in the plane z = 0 seen by the main camera drawing into the window from z = -5; its centre lies
// off the middle of the window, so a wrong matrix puts it elsewhere.
class WorldUiPass : public GlTest {
protected:
    static constexpr Vector3 kCentre{1.5f, 1, 0};
    static UiQuad panel(Color color) {
        UiQuad q{.color = color, .world = true};
        const float x0 = kCentre.x - 0.5f, x1 = kCentre.x + 0.5f, y0 = kCentre.y - 0.5f,
                    y1 = kCentre.y + 0.5f;
        q.corners = {Vector3{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        return q;
    }
    // Renders the scene through the main camera, draws `list` over it and reads the window back; `centre`
    // is where the panel's centre falls.
    Texture2D draw(const UiDrawList& list, Vector2& centre) {
        Camera& camera = makeCamera({0, 0, -5}, kBackground);
        camera.gameObject().setTag("MainCamera");
        Vector3 projected = camera.worldToScreenPoint(kCentre);
        centre = {projected.x, projected.y};
        renderer_->renderCamera(camera, world_.scene());
        renderer_->drawUi(list);
        return readAll(Screen::width(), Screen::height());
    }
};

TEST_F(WorldUiPass, APanelIsDrawnWhereTheCameraSeesItUnderTheOverlay) {
    Vector2 c;
    Texture2D image = draw({{panel(Color::yellow())}}, c);
    const int x = static_cast<int>(c.x), y = static_cast<int>(c.y);
    ASSERT_GT(x, kWindowWidth / 2 + 20);
    EXPECT_EQ(bytes(image.getPixel(x, y)), bytes(Color::yellow()));
    EXPECT_EQ(bytes(image.getPixel(x - 15, y)), bytes(kBackground)) << "left of the panel";
    EXPECT_EQ(bytes(image.getPixel(kWindowWidth / 2, kWindowHeight / 2)), bytes(kBackground));

    // A screen quad listed before the panel still lies over it.
    UiDrawList list;
    list.quads.push_back({.rect = {c.x - 3, c.y - 3, 6, 6}, .color = Color::blue()});
    list.quads.push_back(panel(Color::yellow()));
    image = draw(list, c);
    EXPECT_EQ(bytes(image.getPixel(x, y)), bytes(Color::blue()));
    EXPECT_EQ(bytes(image.getPixel(x + 7, y)), bytes(Color::yellow()));
}

TEST_F(WorldUiPass, ALitCubeBetweenTheCameraAndThePanelHidesIt) {
    // On the line from the camera to the panel's centre, three units nearer than the panel.
    makeObject(Mesh::cube(), material("Standard", Color::white()), {0.9f, 0.6f, -2});
    world_.create("Sun").addComponent<Light>();
    UiDrawList list;
    list.quads.push_back(panel(Color::yellow()));
    Vector2 c;
    Texture2D image = draw(list, c);
    Color seen = image.getPixel(static_cast<int>(c.x), static_cast<int>(c.y));
    EXPECT_GT(seen.b, 0.9f) << "the lit white cube, not the yellow panel: " << bytes(seen);
}

}  // namespace
}  // namespace engine::testing
