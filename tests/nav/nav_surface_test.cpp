// Navigation meshes from scenes: polygons written in a scene file, and meshes generated from walkable
// render meshes.
#include <gtest/gtest.h>

#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_mesh_surface.hpp"
#include "engine/nav/nav_mesh_walkable.hpp"
#include "engine/nav/nav_types.hpp"
#include "engine/render/renderers.hpp"
#include "engine/testing/world.hpp"

namespace engine::testing {
namespace {

// Puts a NavMeshSurface into a scene, then checks the resulting mesh through the static NavMesh
// calls that agents and game code share. The fixture registers the navigation types before each
// test, which scene text needs in order to name them, and gives each test its own World. Two tests
// feed JSON to the loader, one for polygons that must work and one for polygons that must be
// refused. The last builds its objects in code and lets the surface collect walkable render
// meshes.
class NavSurfaces : public ::testing::Test {
protected:
    void SetUp() override { registerNavTypes(); }
    World world;
};

TEST_F(NavSurfaces, SceneFilePolygonsBecomeTheCurrentMeshInTheSurfacesSpace) {
    // The ground stands at (100, 5, 0), so local vertices must be moved into the world: (8, 0, 4)
    // becomes (108, 5, 4). The two quads share vertices 1 and 2, and that common edge is what lets
    // the walker cross from one to the other.
    ASSERT_TRUE(world.loadSceneText(R"({"objects": [
        {"name": "Ground", "position": [100, 5, 0], "components": [
            {"type": "NavMeshSurface",
             "vertices": [[0, 0, 0], [4, 0, 0], [4, 0, 4], [0, 0, 4], [8, 0, 0], [8, 0, 4]],
             "polygons": [{"indices": [0, 1, 2, 3]}, {"indices": [1, 4, 5, 2], "area": 2}]}]},
        {"name": "Walker", "position": [101, 5, 1], "components": [
            {"type": "NavMeshAgent", "speed": 2, "acceleration": 4, "angularSpeed": 90, "stoppingDistance": 0.5,
             "radius": 0.3, "areaMask": -1}]}]})"));
    NavMesh* mesh = NavMesh::current();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->polygons().size(), 2u);
    EXPECT_EQ(mesh->polygons()[1].area, 2);
    NavMeshHit hit;
    // The mask 1 << 2 admits only area 2, the second quad, which spans x 104 to 108. The point
    // lies 4 above the surface, inside the search distance of 5, so the hit drops straight down to
    // y = 5.
    ASSERT_TRUE(NavMesh::samplePosition({106, 9, 2}, hit, 5, 1 << 2));
    EXPECT_NEAR(Vector3::distance(hit.position, {106, 5, 2}), 0, 1e-4f);

    auto* agent = world.scene().find("Walker")->getComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 2);
    EXPECT_EQ(agent->stoppingDistance, 0.5f);
    // The way is about 6.3 units long, so ten seconds at speed 2 are ample. The agent halts at its
    // stopping distance, which is why 0.5 remains rather than 0.
    ASSERT_TRUE(agent->setDestination({107, 5, 3}));
    world.advance(10);
    EXPECT_NEAR(agent->remainingDistance(), 0.5f, 0.05f);

    world.scene().find("Ground")->setActive(false);
    EXPECT_EQ(NavMesh::current(), nullptr) << "a disabled surface is no longer current";
}

TEST_F(NavSurfaces, BadPolygonsInASceneFileAreReportedWithTheField) {
    struct Case {
        const char* polygon;
        const char* message;
    };
    // Each case breaks one rule: an area past 31, too few indices, a misspelt key that must not be
    // ignored silently, and an array where an object belongs.
    for (Case c : {Case{R"({"indices": [0, 1, 2], "area": 40})", "outside 0..31"},
                   Case{R"({"indices": [0, 1]})", "at least 3 indices"},
                   Case{R"({"indices": [0, 1, 2], "aera": 1})", "has no \"aera\""},
                   Case{R"([0, 1, 2])", "expected a polygon"}}) {
        // Without clearing, a message left by the previous case could satisfy the checks below.
        world.clearLog();
        std::string scene =
            std::string(R"({"objects": [{"name": "Ground", "components": [{"type": "NavMeshSurface",
            "vertices": [[0, 0, 0], [1, 0, 0], [1, 0, 1]], "polygons": [)") +
            c.polygon + "]}]}]}";
        EXPECT_FALSE(world.loadSceneText(scene)) << c.polygon;
        EXPECT_TRUE(world.logged(c.message)) << c.polygon;
        EXPECT_TRUE(world.logged("polygons")) << "the message names the field";
    }
}

TEST_F(NavSurfaces, WalkablePlaneMeshesAreMergedIntoPolygonsThatCarryPaths) {
    GameObject& ground = world.create("Ground");
    ground.transform().setPosition({0, 1, 0});
    ground.transform().setLocalScale({3, 1, 3});  // 30 m square
    ground.addComponent<MeshFilter>().mesh = Mesh::builtin("Plane");
    // Area 4 marks the plane's polygons so they can be counted apart from the box's.
    ground.addComponent<NavMeshWalkable>().area = 4;
    // A wall tilted past the slope limit is not walkable; a box contributes only its top.
    GameObject& wall = world.create("Wall");
    wall.transform().setPosition({40, 1, 0});
    wall.transform().setEulerAngles({60, 0, 0});
    wall.addComponent<MeshFilter>().mesh = Mesh::builtin("Plane");
    wall.addComponent<NavMeshWalkable>();
    GameObject& box = world.create("Box");
    box.transform().setPosition({0, 5, 40});
    box.addComponent<MeshFilter>().mesh = Mesh::builtin("Cube");
    box.addComponent<NavMeshWalkable>();

    GameObject& holder = world.create("Navigation");
    // The surface is added while its object is inactive, so collectWalkables is already set when
    // activation enables it.
    holder.setActive(false);
    auto& surface = holder.addComponent<NavMeshSurface>();
    surface.collectWalkables = true;
    holder.setActive(true);

    NavMesh* mesh = NavMesh::current();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh, surface.navMesh());
    std::size_t planePolygons = 0;
    // The comparison adds 1 for each polygon of area 4 and 0 for the others.
    for (const auto& poly : mesh->polygons()) planePolygons += poly.area == 4;
    EXPECT_GE(planePolygons, 1u);
    EXPECT_LE(planePolygons, 40u) << "200 triangles merge into far fewer convex polygons";
    EXPECT_EQ(mesh->polygons().size() - planePolygons, 1u)
        << "the box's top only; the steep wall is left out";

    NavMeshPath path;
    // The straight line runs 28 units along both x and z, so its length is 28 times the square
    // root of 2, about 39.6. The two corners are just the start and the end.
    ASSERT_TRUE(NavMesh::calculatePath({-14, 1, -14}, {14, 1, 14}, 1 << 4, path));
    ASSERT_EQ(path.corners.size(), 2u) << "an open plane needs no corners";
    EXPECT_NEAR(path.length(), 28 * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(path.corners.back().y, 1, 1e-4f);
    NavMeshHit hit;
    // The unit cube is centred at y = 5, so its top is at 5.5 and the query point is 0.1 above it,
    // within the 0.2 allowed.
    EXPECT_TRUE(NavMesh::samplePosition({0, 5.6f, 40}, hit, 0.2f, kAllNavAreas)) << "the box top";
    // This is the wall's own centre, which would be found if the wall had contributed a polygon.
    EXPECT_FALSE(NavMesh::samplePosition({40, 1, 0}, hit, 0.2f, kAllNavAreas)) << "the wall";
}

}  // namespace
}  // namespace engine::testing
