// Plane construction, point distances and ray-plane hits, plus Rect's half-open containment.
#include <gtest/gtest.h>

#include "engine/math/geometry.hpp"
#include "tests/math/expect.hpp"

namespace engine {
namespace {

using test::near;

// A plane holds a unit normal and a distance such that dot(normal, point) + distance is zero on
// the plane. The tests build planes from a normal and a point, measure points against them and
// cross them with rays, whose direction is made unit length so that hit distances are true
// lengths. The last test covers the edges of Rect.
TEST(Plane, FromNormalAndPoint) {
    Plane p({0, 2, 0}, Vector3{5, 3, -1});  // unnormalised on purpose
    EXPECT_TRUE(near(p.normal, Vector3::up()));
    // With the normal scaled to (0, 1, 0), the point's y of 3 gives 3 + distance = 0.
    EXPECT_FLOAT_EQ(p.distance, -3);
    EXPECT_FLOAT_EQ(p.getDistanceToPoint({7, 10, 2}), 7);
    EXPECT_FLOAT_EQ(p.getDistanceToPoint({0, 1, 0}), -2);
    EXPECT_TRUE(p.getSide({0, 4, 0}));
    // A point on the plane itself does not count as being on the positive side.
    EXPECT_FALSE(p.getSide({0, 2, 0}));
    EXPECT_TRUE(near(p.closestPointOnPlane({1, 9, 2}), {1, 3, 2}));

    Plane tilted({1, 1, 0}, Vector3{1, 0, 0});
    EXPECT_NEAR(tilted.getDistanceToPoint({0, 1, 0}), 0, 1e-6f);
    EXPECT_NEAR(tilted.getDistanceToPoint({0, 0, 0}), -std::sqrt(0.5f), 1e-6f);
}

TEST(Plane, RayDistanceIsSignedAndZeroWhenParallel) {
    const Plane ground({0, 1, 0}, Vector3{0, 3, 0});
    // The slanted ray climbs 1 / sqrt(2) per unit, so a height of 3 takes 3 * sqrt(2). The slope
    // of 1e-8 counts as parallel, or its distance would be about 3e8.
    const struct {
        Vector3 origin, direction;
        float distance;
        bool hit;
    } cases[] = {
        {{0, 0, 0}, {0, 1, 0}, 3, true},
        {{0, 0, 0}, {0, 5, 0}, 3, true},  // the ray normalises its direction
        {{0, 0, 0}, {0, -1, 0}, -3, false},
        {{0, 10, 0}, {0, -1, 0}, 7, true},
        {{2, 0, 1}, {1, 1, 0}, 3 * std::sqrt(2.0f), true},
        {{0, 0, 0}, {1, 0, 0}, 0, false},  // parallel below the plane
        {{0, 3, 0}, {0, 0, 1}, 0, false},  // parallel in the plane
        {{0, 0, 0}, {1, 1e-8f, 0}, 0, false},
    };
    for (const auto& c : cases) {
        Ray ray(c.origin, c.direction);
        // An impossible start value shows that raycast writes the distance on a miss as well.
        float enter = -99;
        EXPECT_NEAR(ground.rayDistance(ray), c.distance, 1e-5f) << c.origin << c.direction;
        EXPECT_EQ(ground.raycast(ray, enter), c.hit) << c.origin << c.direction;
        EXPECT_NEAR(enter, c.distance, 1e-5f);
        if (c.hit) {
            EXPECT_NEAR(ground.getDistanceToPoint(ray.getPoint(enter)), 0, 1e-5f);
        }
    }
}

TEST(Ray, ZeroDirectionKeepsAUnitDirection) {
    EXPECT_TRUE(near(Ray({1, 2, 3}, Vector3::zero()).direction, Vector3::forward()));
    EXPECT_TRUE(near(Ray({}, {3, 0, 4}).direction, {0.6f, 0, 0.8f}));
}

TEST(Rect, ContainsMinEdgesButNotMaxEdges) {
    // The values are x, y, width and height, so the rectangle runs from 1 to 4 and from 2 to 6.
    Rect r{1, 2, 3, 4};
    EXPECT_TRUE(r.contains({1, 2}));
    EXPECT_TRUE(r.contains({3.99f, 5.99f}));
    EXPECT_FALSE(r.contains({4, 3}));
    EXPECT_FALSE(r.contains({2, 6}));
    EXPECT_FALSE(r.contains({0.99f, 3}));
}

}  // namespace
}  // namespace engine
