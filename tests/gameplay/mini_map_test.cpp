// The HUD's map: it frames the roads of the navigation mesh (or the scene's rectangle), draws them and
// none of the pavements, and puts the car and the running test's end point where they stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/nav/nav_mesh_surface.hpp"
#include "engine/nav/nav_types.hpp"
#include "engine/render/texture.hpp"
#include "engine/testing/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_types.hpp"
#include "gameplay/mini_map.hpp"

namespace gameplay::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

class MiniMapTest : public ::testing::Test {
protected:
    MiniMapTest() {
        engine::registerUiTypes();
        engine::registerNavTypes();
        // Two roads in a T, x 0..100 and z 0..200, and a pavement beside the long one.
        auto& surface = world.create("Roads").addComponent<engine::NavMeshSurface>();
        surface.vertices = {{0, 0, 0},   {100, 0, 0}, {100, 0, 10}, {0, 0, 10},
                            {45, 0, 10}, {55, 0, 10}, {55, 0, 200}, {45, 0, 200},
                            {10, 0, 50}, {40, 0, 50}, {40, 0, 150}, {10, 0, 150}};
        surface.polygons = {{{0, 1, 2, 3}, 0}, {{4, 5, 6, 7}, 0}, {{8, 9, 10, 11}, 1}};
        surface.bake();
        car.transform().setPosition({50, 0, 100});
        engine::GameObject& shown = world.create("EndPoint");
        shown.setTag("EndPoint");
        shown.transform().setPosition({50, 0, 190});
        engine::GameObject& otherTest = world.create("Test2");
        otherTest.setActive(false);
        engine::GameObject& hidden = world.create("EndPoint", &otherTest.transform());
        hidden.setTag("EndPoint");
        hidden.transform().setPosition({0, 0, 5});
    }
    MiniMap& makeMap() {
        MiniMap& m = world.create("Map").addComponent<MiniMap>();
        m.car = &car;
        world.frames(1);
        return m;
    }
    // The map drawn in a rect whose inner part (inside the marker margin) is 116 x 216 pixels: the roads'
    // bounds with their 4 % margin, one pixel a metre, (-8, -8) at pixel (10, 10).
    std::vector<engine::UiQuad> draw(const MiniMap& m) {
        engine::UiDrawList list;
        m.populate(list, {{0, 0, 136, 236}, 1, {}});
        return list.quads;
    }
    // The centres of the squares drawn in `color`, biggest first.
    static std::vector<Vector2> squares(const std::vector<engine::UiQuad>& quads, engine::Color color) {
        std::vector<const engine::UiQuad*> found;
        for (const engine::UiQuad& q : quads)
            if (!q.texture && q.color == color && q.rect.width == q.rect.height) found.push_back(&q);
        std::stable_sort(found.begin(), found.end(),
                         [](const auto* a, const auto* b) { return a->rect.width > b->rect.width; });
        std::vector<Vector2> centres;
        for (const auto* q : found) centres.push_back(q->rect.center());
        return centres;
    }

    engine::testing::World world;
    engine::GameObject& car = world.create("Car");
};

TEST_F(MiniMapTest, FramesTheRoadsAndPlacesTheCarAndTheActiveEndPoint) {
    MiniMap& map = makeMap();
    EXPECT_EQ(map.framed(), (engine::Rect{-8, -8, 116, 216}));
    std::vector<engine::UiQuad> quads = draw(map);
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].rect, (engine::Rect{0, 0, 136, 236})) << "the background first";

    std::vector<Vector2> ends = squares(quads, map.endPointColor);
    ASSERT_EQ(ends.size(), 1u) << "only the end point of the test being driven";
    EXPECT_EQ(ends[0], (Vector2{68, 208}));
    std::vector<Vector2> carSquares = squares(quads, map.carColor);
    ASSERT_EQ(carSquares.size(), 2u);
    EXPECT_EQ(carSquares[0], (Vector2{68, 118}));
    EXPECT_GT(carSquares[1].y, carSquares[0].y) << "its nose points the way it faces, up the map";

    auto roads = std::find_if(quads.begin(), quads.end(), [](const engine::UiQuad& q) { return q.texture; });
    ASSERT_NE(roads, quads.end());
    EXPECT_EQ(roads->rect, (engine::Rect{10, 10, 116, 216}));
    auto& picture = static_cast<engine::Texture2D&>(*roads->texture);
    auto alphaAt = [&](float x, float z) {
        return picture
            .getPixel(static_cast<int>((x + 8) / 116 * picture.width()),
                      static_cast<int>((z + 8) / 216 * picture.height()))
            .a;
    };
    EXPECT_EQ(alphaAt(50, 100), 1) << "the long road";
    EXPECT_EQ(alphaAt(90, 5), 1) << "the cross road";
    EXPECT_EQ(alphaAt(25, 100), 0) << "the pavement";
    EXPECT_EQ(alphaAt(80, 100), 0) << "off the roads";
}

TEST_F(MiniMapTest, ARectangleSetInTheSceneFramesTheMapAndHoldsTheCarInside) {
    MiniMap& map = world.create("Map").addComponent<MiniMap>();
    map.car = &car;
    map.area = {0, 0, 58, 54};  // half the roads' size on the map's 116 x 216: two pixels a metre, centred
    world.frames(1);
    EXPECT_EQ(map.framed(), map.area);
    car.transform().setPosition({29, 0, 500});
    std::vector<Vector2> carSquares = squares(draw(map), map.carColor);
    ASSERT_FALSE(carSquares.empty());
    EXPECT_EQ(carSquares[0], (Vector2{68, 118 + 54})) << "at the top edge of the framed part, in the middle";
}

}  // namespace
}  // namespace gameplay::testing
