// Baking, nearest-point queries and paths on hand-made meshes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/log.hpp"
#include "engine/math/functions.hpp"
#include "engine/nav/detail/nav_funnel.hpp"
#include "engine/nav/nav_mesh.hpp"
#include "engine/testing/world.hpp"
#include "nav_fixtures.hpp"

namespace engine::testing {
namespace {

// Checks the baked mesh directly, without agents: which polygons are kept and linked, which
// surface point is nearest, where rays and surface steps end, and which corners a path turns at.
// Most tests build a few rectangles, bake them and compare the answers with positions worked out
// by hand through the Near matcher. The nearest-point search, split portal lists and the funnel's
// memo are instead compared with a slower or fresh calculation of the same answer. The NavQueries
// tests use the static calls, which work on the current mesh and need a running World; the others
// bake a mesh of their own or pull strings through bare gates.
MATCHER_P2(Near, expected, tolerance, "") {
    return Vector3::distance(arg, expected) <= tolerance;
}

// to_string prints six decimals, enough to show a miss of the 1e-4 tolerance used in most checks.
std::string show(Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

TEST(NavMeshBake, LinksNeighboursAcrossSharedEdgesWithinTheWeldTolerance) {
    NavMeshData data = lCorridor();
    auto mesh = NavMesh::bake(data);
    // Five squares along x and four along z form a chain of nine, which has eight joints. Their 36
    // listed corners fall together into 12 points along the first arm and 8 more up the second.
    ASSERT_EQ(mesh->polygons().size(), 9u);
    EXPECT_EQ(mesh->links().size(), 16u) << "8 shared edges, each crossed both ways";
    EXPECT_EQ(mesh->vertices().size(), 20u) << "corners repeated by neighbours are welded";

    struct Case {
        float gap;
        bool linked;
    };
    // Half a centimetre is closed by the weld and five centimetres is not. A path between the two
    // squares succeeds only if they were linked.
    for (Case c : {Case{0.005f, true}, Case{0.05f, false}}) {
        NavMeshData two;
        addRect(two, 0, 0, 2, 2);
        addRect(two, 2 + c.gap, 0, 4, 2);
        auto split = NavMesh::bake(two);
        NavMeshPath path;
        EXPECT_EQ(split->findPath({1, 0, 1}, {3, 0, 1}, kAllNavAreas, path), c.linked) << "gap " << c.gap;
    }
}

TEST(NavMeshBake, LeavesOutBadPolygonsWithALogLine) {
    struct Case {
        const char* what;
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        int area;
        const char* message;
    };
    // The repeated vertex leaves two distinct corners, the wall collapses to a line when seen from
    // above, and the dart is dented at (1, 0, 0.5). Area 32 is one past the last that a 32-bit
    // mask can hold.
    std::vector<Case> cases = {
        {"index past the vertices", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {0, 1, 5}, 0, "does not exist"},
        {"repeated vertex", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {0, 1, 1}, 0, "fewer than 3"},
        {"vertical wall", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 3}, 0, "vertical"},
        {"dart", {{0, 0, 0}, {2, 0, 0}, {1, 0, 0.5f}, {1, 0, 2}}, {0, 1, 2, 3}, 0, "not convex"},
        {"area out of range", {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {0, 1, 2}, 32, "outside 0..31"},
    };
    for (const Case& c : cases) {
        NavMeshData data;
        // A good square comes first, so each bake has something that must survive the bad polygon
        // beside it.
        addRect(data, 10, 10, 12, 12);
        for (Vector3 v : c.vertices) data.vertices.push_back(v);
        NavPolygon bad{List<int>{}, c.area};
        // The square's corners take indices 0 to 3, so the case's own move up by 4. In the first
        // case index 5 becomes 9, while only 7 vertices exist.
        for (int i : c.indices) bad.indices.push_back(i + 4);
        data.polygons.push_back(bad);
        // The log keeps lines from earlier cases, so the search begins at the length it had before
        // this bake.
        std::size_t from = log::captured().size();
        auto mesh = NavMesh::bake(data);
        EXPECT_EQ(mesh->polygons().size(), 1u) << c.what;
        EXPECT_TRUE(log::containsSince(from, c.message)) << c.what;
    }
}

TEST(NavMeshBake, AcceptsEitherWindingAndManySidedPolygons) {
    NavMeshData data;
    // An octagon and a square on one of its edges, given in opposite windings.
    constexpr int kSides = 8;
    for (int i = 0; i < kSides; ++i) {
        float a = -2 * math::kPi * static_cast<float>(i) / kSides;
        data.vertices.push_back({2 * std::cos(a), 0, 2 * std::sin(a)});
    }
    NavPolygon octagon;
    for (int i = 0; i < kSides; ++i) octagon.indices.push_back(i);
    data.polygons.push_back(octagon);
    Vector3 a = data.vertices[0], b = data.vertices[1];  // the edge at angle 0 .. -45 degrees
    // The edge's midpoint, seen from the octagon's centre at the origin, gives the outward
    // direction; the new polygon reaches 2 m that way.
    Vector3 out = Vector3{(a.x + b.x), 0, (a.z + b.z)}.normalized() * 2;
    data.vertices.push_back(a + out);
    data.vertices.push_back(b + out);
    // Both polygons run along the shared edge from vertex 0 to vertex 1. Neighbours with the same
    // winding would run along it in opposite directions.
    data.polygons.push_back({List<int>{1, kSides + 1, kSides, 0}, 0});
    auto mesh = NavMesh::bake(data);
    ASSERT_EQ(mesh->polygons().size(), 2u);
    NavMeshPath path;
    // One metre out from the middle of the edge, which is the centre of the added polygon, so the
    // path has to cross the shared edge.
    Vector3 beyond = (a + b) * 0.5f + out * 0.5f;
    EXPECT_TRUE(mesh->findPath({-1, 0, 0}, beyond, kAllNavAreas, path));
    EXPECT_EQ(path.polygons.size(), 2u);
}

class NavQueries : public ::testing::Test {
protected:
    void SetUp() override {
        // Three 4 m squares: area 0 at the origin, area 3 beside it along x and the ramp beside it
        // along z. Masking out area 3 therefore leaves the origin square as the nearest surface
        // for points over the masked one.
        NavMeshData data;
        addRect(data, 0, 0, 4, 4);
        addRect(data, 4, 0, 8, 4, 3);                                                 // area 3
        addRect(data, 0, 4, 4, 8, 0, [](float, float z) { return (z - 4) * 0.5f; });  // a ramp up to 2
        NavMesh::setCurrent(NavMesh::bake(data));
    }
    // The current mesh belongs to the running engine.
    World world;
};

TEST_F(NavQueries, SamplePositionFindsTheNearestPointWithinTheDistanceAndMask) {
    struct Case {
        const char* what;
        Vector3 source;
        float maxDistance;
        int mask;
        bool found;
        Vector3 position;
    };
    constexpr float kInf = kNavInfinity;
    // ~(1 << 3) is every area but 3. From (6, 0, 2) the nearest allowed point is then (4, 0, 2), 2
    // m away and within the 3 m given; from (7, 0, 2) it is 3 m away and beyond the 2 m given.
    std::vector<Case> cases = {
        {"above a polygon: dropped onto it", {1, 3, 1}, 5, kAllNavAreas, true, {1, 0, 1}},
        {"below a polygon: raised onto it", {2, -0.5f, 3}, 1, kAllNavAreas, true, {2, 0, 3}},
        {"outside: the nearest edge point", {2, 0, -1.5f}, 2, kAllNavAreas, true, {2, 0, 0}},
        {"outside a corner: the corner", {-1, 0, -1}, 2, kAllNavAreas, true, {0, 0, 0}},
        {"on the masked polygon: its neighbour's edge", {6, 0, 2}, 3, ~(1 << 3), true, {4, 0, 2}},
        {"beyond the distance", {2, 0, -3}, 2, kAllNavAreas, false, {kInf, kInf, kInf}},
        {"only masked polygons in reach", {7, 0, 2}, 2, ~(1 << 3), false, {kInf, kInf, kInf}},
        {"no areas in the mask", {1, 0, 1}, 5, 0, false, {kInf, kInf, kInf}},
    };
    for (const Case& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::samplePosition(c.source, hit, c.maxDistance, c.mask), c.found) << c.what;
        EXPECT_EQ(hit.hit, c.found) << c.what;
        if (c.found) {
            EXPECT_THAT(hit.position, Near(c.position, 1e-4f)) << c.what << ": " << show(hit.position);
            EXPECT_NEAR(hit.distance, Vector3::distance(c.source, c.position), 1e-4f) << c.what;
        } else {
            EXPECT_EQ(hit.position, c.position) << c.what << ": a miss leaves the point infinite";
            EXPECT_EQ(hit.distance, kInf) << c.what;
        }
    }
}

TEST_F(NavQueries, SamplePositionOnASlopeIsTheNearestPointOfItsPlane) {
    // Straight above a point of the ramp the nearest surface point lies uphill of it, not below.
    NavMeshHit hit;
    // The ramp is at height 1 below this point, a drop of 2 m. The nearest point is (2, 1.4, 6.8),
    // at 2 / sqrt(1.25) = 1.79 m.
    ASSERT_TRUE(NavMesh::samplePosition({2, 3, 6}, hit, 5, kAllNavAreas));
    // The ramp rises 0.5 m per metre of z, which makes (0, 1, -0.5) its upward normal. Any point
    // known to be on it, here (2, 1, 6), fixes the plane's offset.
    Vector3 n = Vector3{0, 1, -0.5f}.normalized();
    float offset = Vector3::dot(n, Vector3{2, 1, 6});
    EXPECT_NEAR(Vector3::dot(n, hit.position), offset, 1e-4f) << "on the ramp's plane";
    // The cross product vanishes only when the way from the source to the hit is parallel to the
    // normal.
    EXPECT_NEAR(Vector3::cross(hit.position - Vector3{2, 3, 6}, n).magnitude(), 0, 1e-4f)
        << "straight down the normal";
    EXPECT_GT(hit.position.z, 6) << show(hit.position);
    EXPECT_LT(hit.distance, 2.0f);
}

TEST_F(NavQueries, NoCurrentMeshMeansNoAnswers) {
    NavMesh::setCurrent(nullptr);
    NavMeshHit hit;
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::samplePosition({1, 0, 1}, hit, 10, kAllNavAreas));
    // The hit is filled in even when no mesh is there to search: its position reads as infinite,
    // as it does for a miss on a mesh.
    EXPECT_EQ(hit.position.x, kNavInfinity);
    EXPECT_FALSE(NavMesh::calculatePath({1, 0, 1}, {2, 0, 2}, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

// A nearest-point answer must match a search of every polygon, wherever the source is relative to the grid.
TEST(NavMeshNearest, AgreesWithAnExhaustiveSearchOnARoadGrid) {
    // The roads reach from -3 to 103 on both axes, while the samples run from -60 to 160, so
    // sources fall on roads, inside blocks and well outside the grid.
    auto mesh = NavMesh::bake(roadGrid(6, 20, 6));
    auto bruteForce = [&](Vector3 p) {
        float best = kNavInfinity;
        for (int poly = 0; poly < static_cast<int>(mesh->polygons().size()); ++poly) {
            const auto& pg = mesh->polygons()[static_cast<std::size_t>(poly)];
            // All the polygons lie at height 0, so for a source straight above or below one the
            // distance is just its height.
            if (mesh->containsXZ(poly, p.x, p.z)) best = std::min(best, std::fabs(p.y));
            for (int i = 0; i < pg.count; ++i) {
                Vector3 a = mesh->vertices()[static_cast<std::size_t>(
                    mesh->indices()[static_cast<std::size_t>(pg.first + i)])];
                Vector3 b = mesh->vertices()[static_cast<std::size_t>(
                    mesh->indices()[static_cast<std::size_t>(pg.first + (i + 1) % pg.count)])];
                // The source is projected onto the edge's line, and clamping t to 0..1 makes a
                // point beyond either end measure to that end.
                float t = std::clamp(Vector3::dot(p - a, b - a) / (b - a).sqrMagnitude(), 0.0f, 1.0f);
                best = std::min(best, Vector3::distance(p, a + (b - a) * t));
            }
        }
        return best;
    };
    // The fixed seed gives the same sources on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-60, 160), height(-5, 5), reach(0, 40);
    int found = 0;
    for (int i = 0; i < 2000; ++i) {
        Vector3 p{across(random), height(random), across(random)};
        float maxDistance = reach(random);
        float expected = bruteForce(p);
        NavMeshHit hit;
        bool ok = mesh->findNearest(p, hit, maxDistance, kAllNavAreas);
        // Both directions matter: a point within reach must be found, and a point beyond reach
        // must be refused.
        ASSERT_EQ(ok, expected <= maxDistance) << show(p) << " within " << maxDistance;
        if (!ok) continue;
        ++found;
        ASSERT_NEAR(hit.distance, expected, 1e-3f) << show(p);
        ASSERT_NEAR(Vector3::distance(hit.position, p), hit.distance, 1e-3f);
    }
    // Misses skip the distance checks above, so a run made up mostly of misses would prove little.
    EXPECT_GT(found, 500) << "the sample reaches the mesh often enough to test it";
}

TEST(NavMeshSurfaceMoves, RaysAndStepsStopAtTheMeshEdges) {
    auto mesh = NavMesh::bake(lCorridor());  // 2 m wide along x to (10, 2), then up z to (10, 10)
    NavMeshHit start;
    ASSERT_TRUE(mesh->findNearest({1, 0, 1}, start, 1, kAllNavAreas));
    struct Ray {
        Vector3 to;
        bool leaves;
        // The fraction of the ray covered before it leaves the mesh, or 1 when it stays on to its
        // end.
        float along;
    };
    // The second ray runs from z = 1 to z = 5 and meets the wall at z = 2, a quarter of the way.
    // The third runs 8 m in z and meets the same wall after 1 m, an eighth.
    for (Ray r : {Ray{{9, 0, 1}, false, 1}, Ray{{1, 0, 5}, true, 0.25f}, Ray{{9, 0, 9}, true, 0.125f},
                  Ray{{9, 0, 1.9f}, false, 1}}) {
        float along = -1;
        EXPECT_EQ(mesh->raycast(start.polygon, {1, 0, 1}, r.to, kAllNavAreas, along), r.leaves) << show(r.to);
        EXPECT_NEAR(along, r.along, 1e-4f) << show(r.to);
    }
    float along = -1;
    // The starting polygon is area 0 and not in the mask either, yet the ray still crosses it and
    // stops at its far edge, x = 2: 1 m of 8.
    EXPECT_TRUE(mesh->raycast(start.polygon, {1, 0, 1}, {9, 0, 1}, 1 << 1, along))
        << "no other polygon is in the mask";
    EXPECT_NEAR(along, 0.125f, 1e-4f);

    // A step into the wall slides along it; one round the corner gets there over the corner square.
    int reached = -1;
    // The wall at z = 2 takes away the rest of the step in z, while the full 2 m in x remain.
    EXPECT_THAT(mesh->moveAlongSurface(start.polygon, {1, 0, 1}, {3, 0, 4}, kAllNavAreas, reached),
                Near(Vector3{3, 0, 2}, 1e-4f));
    NavMeshHit corner;
    ASSERT_TRUE(mesh->findNearest({9.5f, 0, 1.5f}, corner, 1, kAllNavAreas));
    Vector3 up = mesh->moveAlongSurface(corner.polygon, {9.5f, 0, 1.5f}, {9.5f, 0, 3}, kAllNavAreas, reached);
    EXPECT_THAT(up, Near(Vector3{9.5f, 0, 3}, 1e-4f));
    // The polygon handed back must be the one under the new position, the square above the corner,
    // and not the one the step began in.
    EXPECT_EQ(reached, mesh->polygonAt(up));
}

TEST(NavMeshPathing, StringPullsAnLCorridorToItsInnerCorner) {
    auto mesh = NavMesh::bake(lCorridor());
    NavMeshPath path;
    // A straight line would leave the corridor, so the way touches the inner corner (8, 0, 2). The
    // two outer corners of `path` are the given points themselves.
    ASSERT_TRUE(mesh->findPath({1, 0, 1}, {9, 1.5f, 9}, kAllNavAreas, path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_EQ(path.polygons.size(), 9u);
    ASSERT_EQ(path.corners.size(), 3u);
    EXPECT_THAT(path.corners[0], Near(Vector3{1, 0, 1}, 1e-4f));
    EXPECT_THAT(path.corners[1], Near(Vector3{8, 0, 2}, 1e-4f)) << show(path.corners[1]);
    EXPECT_THAT(path.corners[2], Near(Vector3{9, 1.5f, 9}, 1e-4f));

    // Within one arm the way is straight; back the other way the same corner is turned.
    ASSERT_TRUE(mesh->findPath({1, 0, 0.5f}, {7, 0, 1.5f}, kAllNavAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
    // The end height of 1 is the ramp's at z = 8. Walked this way the inner corner lies on the
    // other hand, so the opposite side of the funnel has to find it.
    ASSERT_TRUE(mesh->findPath({9, 1, 8}, {0.5f, 0, 0.5f}, kAllNavAreas, path));
    ASSERT_EQ(path.corners.size(), 3u);
    EXPECT_THAT(path.corners[1], Near(Vector3{8, 0, 2}, 1e-4f)) << show(path.corners[1]);
}

TEST(NavMeshPathing, ZigZagCorridorTurnsAtEachInnerCorner) {
    // An S: right along z in [0, 2], up x in [8, 10], right again along z in [8, 10] to x = 18.
    NavMeshData data;
    // Five, three and five squares; the upright part leaves out the two corner squares, which
    // belong to the horizontal runs.
    for (int i = 0; i < 5; ++i) addRect(data, 2.0f * i, 0, 2.0f * (i + 1), 2);
    for (int i = 1; i < 4; ++i) addRect(data, 8, 2.0f * i, 10, 2.0f * (i + 1));
    for (int i = 0; i < 5; ++i) addRect(data, 8 + 2.0f * i, 8, 10 + 2.0f * i, 10);
    auto mesh = NavMesh::bake(data);
    NavMeshPath path;
    ASSERT_TRUE(mesh->findPath({1, 0, 1}, {17, 0, 9}, kAllNavAreas, path));
    // The way turns left at (8, 0, 2) and right at (10, 0, 8), so one path bends to both sides.
    ASSERT_EQ(path.corners.size(), 4u);
    EXPECT_THAT(path.corners[1], Near(Vector3{8, 0, 2}, 1e-4f)) << show(path.corners[1]);
    EXPECT_THAT(path.corners[2], Near(Vector3{10, 0, 8}, 1e-4f)) << show(path.corners[2]);
}

// Gates one metre apart along x, each a narrow opening somewhere else across z, so every gate bends the way.
std::vector<NavPortal> zigZagGates() {
    std::vector<NavPortal> gates;
    for (int i = 1; i <= 20; ++i) {
        // i * 7 % 5 runs through 2, 4, 1, 3, 0 and repeats, which puts the openings at z = 1.6,
        // 3.2, 0.8, 2.4 and 0. Each is 0.3 m wide, and its end on the left of someone walking
        // along +x comes first.
        float z = (i * 7 % 5) * 0.8f;
        gates.push_back({{float(i), 0, z + 0.3f}, {float(i), 0, z}});
    }
    return gates;
}

TEST(NavMeshPathing, AWayPulledThroughPortalsInTwoPartsIsTheWholeWay) {
    const std::vector<NavPortal> gates = zigZagGates();
    const Vector3 start{0, 0, 0.1f}, end{21, 0, 3.5f};
    // The cast of -1 gives the largest size_t, in effect no limit. With 4, the pull has to break
    // off before the end, and the split must not change where.
    for (std::size_t maxCorners : {std::size_t{4}, static_cast<std::size_t>(-1)}) {
        std::vector<Vector3> whole;
        bool wholeEnds = pullString(start, end, gates, {}, whole, maxCorners);
        ASSERT_GE(whole.size(), 4u);
        // The first and last splits leave one of the two lists empty; the ones between put the
        // break before, at and after each bend.
        for (std::size_t split = 0; split <= gates.size(); ++split) {
            std::span<const NavPortal> all(gates);
            std::vector<Vector3> parts;
            EXPECT_EQ(pullString(start, end, all.first(split), all.subspan(split), parts, maxCorners),
                      wholeEnds);
            EXPECT_EQ(parts, whole) << "split after " << split << " of " << gates.size() << " gates";
        }
    }
}

TEST(NavMeshPathing, AWayTakenFromTheMemoIsTheWayPulledAfresh) {
    // Starts scattered between the gates, most of them sharing a first corner with the start before, some
    // bending round the other end of the same gate; one memo throughout, as an agent keeps one.
    const std::vector<NavPortal> gates = zigZagGates();
    const std::span<const NavPortal> all(gates);
    const Vector3 end{21, 0, 3.5f};
    NavFunnelMemo memo;
    unsigned seed = 1;
    // A small generator that repeats the same sequence on each run. The unsigned product wraps
    // round by definition, and the shift drops the low bits, which vary least.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (std::size_t maxCorners : {std::size_t{2}, std::size_t{3}, std::size_t{4}})
        for (int pull = 0; pull < 2000; ++pull) {
            // Between 0 and 11 gates count as already behind the start, as for an agent part of
            // the way along.
            std::size_t passed = next() % 12;
            // Gate number `passed` counted from 0 stands at x = passed + 1, and the start at most
            // 0.95 past `passed`, so it is always before the first gate still to come. Its z runs
            // from -3 to 6.75, well to either side of the openings.
            Vector3 start{static_cast<float>(passed) + 0.05f * static_cast<float>(next() % 20), 0,
                          -3.0f + 0.25f * static_cast<float>(next() % 40)};
            std::vector<Vector3> fresh, remembered;
            bool freshEnds = pullString(start, end, all.subspan(passed), {}, fresh, maxCorners);
            // The list given to the pull begins at a different gate each time, so the memo is told
            // which one before it is used.
            memo.firstPortal = passed;
            std::size_t split = std::min<std::size_t>(next() % 8, gates.size() - passed);
            EXPECT_EQ(pullString(start, end, all.subspan(passed, split), all.subspan(passed + split),
                                 remembered, maxCorners, &memo),
                      freshEnds);
            // The comparison is exact: a corner remembered from an earlier start must be the very
            // one that a fresh pull gives.
            ASSERT_EQ(remembered, fresh) << "pull " << pull << " of at most " << maxCorners << " corners";
        }
}

TEST(NavMeshPathing, TheWalkInsideTheLastPolygonCountsWhenChoosingItsWayIn) {
    // Two long strips joined by a bridge at each end. From the middle of the left strip to a little above
    // the middle of the right one, the way round the top is a metre shorter, though the way in from the
    // bottom bridge is reached sooner.
    NavMeshData data;
    auto polygon = [&](std::initializer_list<Vector3> corners) {
        int first = static_cast<int>(data.vertices.size());
        List<int> indices;
        for (Vector3 c : corners) {
            data.vertices.push_back(c);
            indices.push_back(first++);
        }
        data.polygons.push_back({indices, 0});
    };
    // The strip's long side carries extra corners at z = 2 and z = 18, so that the bridges' short
    // edges match whole edges of the strip and can be linked.
    polygon({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {2, 0, 18}, {2, 0, 20}, {0, 0, 20}});
    polygon({{4, 0, 0}, {6, 0, 0}, {6, 0, 20}, {4, 0, 20}, {4, 0, 18}, {4, 0, 2}});
    addRect(data, 2, 0, 4, 2);
    addRect(data, 2, 18, 4, 20);
    auto mesh = NavMesh::bake(data);
    NavMeshPath path;
    ASSERT_TRUE(mesh->findPath({1, 0, 9.9f}, {5, 0, 10.6f}, kAllNavAreas, path));
    // Over the top the legs are 8.16 + 2 + 7.47 = 17.63 m, round the bottom 7.96 + 2 + 8.66 =
    // 18.62 m. The bottom way enters the right strip after 9.96 m and the top way after 10.16 m,
    // so judging by entry alone picks the wrong one.
    EXPECT_NEAR(path.length(), 17.63f, 0.01f);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_THAT(path.corners[1], Near(Vector3{2, 0, 18}, 1e-4f)) << show(path.corners[1]);
}

TEST(NavMeshPathing, AreaMaskMakesPathsGoAroundOrFail) {
    // A 3 x 3 block of 2 m squares whose middle one is area 5.
    NavMeshData data;
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 3; ++z)
            addRect(data, 2.0f * x, 2.0f * z, 2.0f * x + 2, 2.0f * z + 2, x == 1 && z == 1 ? 5 : 0);
    auto mesh = NavMesh::bake(data);
    // x is the outer loop, so a square's index is 3 * x + z, and the middle one is 3 + 1 = 4.
    const int middle = 4;
    ASSERT_EQ(mesh->polygons()[middle].area, 5);
    Vector3 from{0.5f, 0, 2.5f}, to{5.5f, 0, 2.5f};

    NavMeshPath path;
    ASSERT_TRUE(mesh->findPath(from, to, kAllNavAreas, path));
    EXPECT_EQ(path.corners.size(), 2u) << "straight through the middle";
    EXPECT_NEAR(path.length(), 5, 1e-4f);

    // At z = 2.5 the block's lower side is 0.5 m away and its upper side 1.5 m, so the shorter
    // detour passes the two corners at z = 2.
    ASSERT_TRUE(mesh->findPath(from, to, ~(1 << 5), path));
    EXPECT_THAT(path.polygons, ::testing::Not(::testing::Contains(middle)));
    ASSERT_EQ(path.corners.size(), 4u);
    EXPECT_THAT(path.corners[1], Near(Vector3{2, 0, 2}, 1e-4f)) << show(path.corners[1]);
    EXPECT_THAT(path.corners[2], Near(Vector3{4, 0, 2}, 1e-4f)) << show(path.corners[2]);

    // In a one-wide corridor the masked square cuts the way: a partial path to the near side of the gap.
    NavMeshData line;
    for (int x = 0; x < 4; ++x) addRect(line, 2.0f * x, 0, 2.0f * x + 2, 2, x == 2 ? 5 : 0);
    auto corridor = NavMesh::bake(line);
    // Without the third square the way can get no farther than x = 4, and the call returns false
    // although it fills in a path that can be walked.
    EXPECT_FALSE(corridor->findPath({0.5f, 0, 1}, {7.5f, 0, 1}, ~(1 << 5), path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_THAT(path.corners.back(), Near(Vector3{4, 0, 1}, 1e-4f)) << show(path.corners.back());
    EXPECT_FALSE(corridor->findPath({0.5f, 0, 1}, {11, 0, 1}, kAllNavAreas, path))
        << "an end farther than the snap distance from the mesh has no path";
    EXPECT_EQ(path.status, NavPathStatus::Invalid);
}

TEST(NavMeshPathing, RoadGridPathsFollowTheRoads) {
    auto mesh = NavMesh::bake(roadGrid(5, 20, 4));
    NavMeshPath path;
    // Along one road: straight. Diagonally across: as long as the roads, less the corners cut.
    ASSERT_TRUE(mesh->findPath({0, 0, 0}, {80, 0, 0}, kAllNavAreas, path));
    EXPECT_EQ(path.corners.size(), 2u);
    ASSERT_TRUE(mesh->findPath({0, 0, 0}, {80, 0, 80}, kAllNavAreas, path));
    // The centre lines run 80 m one way and 80 m the other, 160 m together; cutting corners can
    // only shorten that. The straight line of about 113 m is the least that any way could measure.
    EXPECT_LE(path.length(), 160.0f + 1e-3f) << "no longer than the centre lines";
    EXPECT_GE(path.length(), 80 * std::sqrt(2.0f));
    // Sound corners do not prove that the legs between them stay on the roads, so each leg is
    // probed at three points along it.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        for (float t : {0.25f, 0.5f, 0.75f}) {
            Vector3 p = Vector3::lerp(path.corners[i - 1], path.corners[i], t);
            NavMeshHit hit;
            EXPECT_TRUE(mesh->findNearest(p, hit, 1e-3f, kAllNavAreas)) << show(p) << " is off the roads";
        }
}

}  // namespace
}  // namespace engine::testing
