// Agents keeping clear of one another and of obstacles, the crowd's neighbour question, and agents that
// steer like vehicles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/nav/detail/nav_avoidance.hpp"
#include "engine/nav/nav_crowd.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_mesh_obstacle.hpp"
#include "engine/nav/nav_types.hpp"
#include "engine/testing/world.hpp"
#include "nav_fixtures.hpp"

namespace engine::testing {
namespace {

// Puts agents on roads with other agents or an obstacle in the way and checks on each frame that
// shapes keep apart, then that agents still arrive. Each test bakes its own mesh through useMesh
// and makes agents through agentAt, which also lists them in `agents`; smallestGap goes over that
// list to find the closest pair. The vehicle tests set their agents up with makeVehicle and also
// look at turning, braking and staying on the road. One test compares the crowd's neighbour search
// with a plain search over every agent. Random layouts are seeded, so each run sees the same ones.
float distanceXZ(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavAvoidance : public ::testing::Test {
protected:
    void SetUp() override { registerNavTypes(); }

    void useMesh(const NavMeshData& data) { NavMesh::setCurrent(NavMesh::bake(data)); }

    // Yaw is in degrees: 0 faces +z and 90 faces +x. The stored pointers do not own the agents, so
    // the list has to be cleared once their objects are destroyed.
    NavMeshAgent& agentAt(Vector3 position, float yaw = 0) {
        GameObject& object = world.create("Agent " + std::to_string(agents.size()));
        object.transform().setPositionAndRotation(position, Quaternion::euler(0, yaw, 0));
        NavMeshAgent& agent = object.addComponent<NavMeshAgent>();
        agents.push_back(&agent);
        return agent;
    }

    // The smallest gap between two agents, or an agent and `obstacle`, now (negative for an overlap).
    float smallestGap(const NavMeshObstacle* obstacle = nullptr) const {
        // With no pair to measure the result stays infinite, which passes a check for overlap.
        float smallest = kNavInfinity;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            // Starting at i + 1 measures each pair once and never an agent against itself.
            for (std::size_t j = i + 1; j < agents.size(); ++j)
                smallest = std::min(smallest, gapBetween(agents[i]->shape(), agents[j]->shape()));
            if (obstacle) smallest = std::min(smallest, gapBetween(agents[i]->shape(), obstacle->shape()));
        }
        return smallest;
    }

    World world;
    std::vector<NavMeshAgent*> agents;
};

// A straight road along x, from 0 to 60.
NavMeshData road(float width = 8) {
    NavMeshData data;
    for (int i = 0; i < 6; ++i) addRect(data, 10.0f * i, -width / 2, 10.0f * (i + 1), width / 2);
    return data;
}

TEST_F(NavAvoidance, TwoAgentsMeetingHeadOnPassOnTheirRight) {
    useMesh(road());
    NavMeshAgent& east = agentAt({2, 0, 0});
    NavMeshAgent& west = agentAt({58, 0, 0});
    for (NavMeshAgent* a : agents) {
        a->radius = 1.5f;
        a->speed = 6;
    }
    ASSERT_TRUE(east.setDestination({58, 0, 0}));
    ASSERT_TRUE(west.setDestination({2, 0, 0}));
    float eastSide = 0, westSide = 0;  // how far each strays, to its right positive
    for (int frame = 0; frame < 600; ++frame) {
        world.frames(1);
        // Right of +x is -z and right of -x is +z, hence a minimum for one agent and a maximum for
        // the other.
        eastSide = std::min(eastSide, east.transform().position().z);
        westSide = std::max(westSide, west.transform().position().z);
        // Two radii of 1.5 m make 3 m between centres when the agents just touch; the millimetre
        // is tolerance.
        ASSERT_GE(distanceXZ(east.transform().position(), west.transform().position()), 3 - 1e-3f) << frame;
    }
    EXPECT_LT(eastSide, -1) << "heading +x, its right is -z";
    EXPECT_GT(westSide, 1);
    EXPECT_LE(distanceXZ(east.transform().position(), {58, 0, 0}), 0.05f);
    EXPECT_LE(distanceXZ(west.transform().position(), {2, 0, 0}), 0.05f);
}

TEST_F(NavAvoidance, WithoutAvoidanceAgentsWalkThroughEachOther) {
    useMesh(road());
    NavMeshAgent& east = agentAt({2, 0, 0});
    NavMeshAgent& west = agentAt({58, 0, 0});
    // The counterpart of the head-on test: both agents keep to the line z = 0 and meet halfway, so
    // the clear passage there comes from avoidance and not from the paths.
    east.obstacleAvoidance = west.obstacleAvoidance = false;
    ASSERT_TRUE(east.setDestination({58, 0, 0}));
    ASSERT_TRUE(west.setDestination({2, 0, 0}));
    float closest = 100;
    for (int frame = 0; frame < 600; ++frame) {
        world.frames(1);
        closest = std::min(closest, distanceXZ(east.transform().position(), west.transform().position()));
    }
    // Positions are read once per frame, so the closest reading can miss the moment when the two
    // coincide; 0.2 m allows for that.
    EXPECT_LT(closest, 0.2f);
}

// A car, 2.6 m wide and 4.8 m long, as the traffic drives it.
void makeVehicle(NavMeshAgent& agent) {
    // The radius is half the width: 2 * 1.3 = 2.6 m.
    agent.radius = 1.3f;
    agent.length = 4.8f;
    agent.speed = 12;
    // From 12 m/s, braking at 5 m/s² takes 144 / 10 = 14.4 m, so a vehicle has to react well
    // before it reaches an obstacle.
    agent.acceleration = 5;
    agent.vehicleSteering = true;
    agent.cornerClearance = 1;
    agent.keepRight = true;
}

TEST_F(NavAvoidance, AVehicleKeepsClearOfAnObstacleStandingInItsLaneOrCrossingItsWay) {
    struct Case {
        const char* what;
        float roadWidth;
        Vector3 from, velocity;  // the obstacle's, which is 2.8 m wide and 4.8 m long like a car
        float yaw;
    };
    // The parked obstacle stands on the line z = -1.3 where the car starts. The crossing one
    // starts outside the road and reaches its middle after 12 / 6 = 2 s, when the car, gaining 5
    // m/s each second, has gone at most 10 m and is still short of x = 26.
    const Case cases[] = {{"parked in its lane", 12, {30, 0, -1.3f}, {0, 0, 0}, 90},
                          {"crossing ahead", 8, {26, 0, -12}, {0, 0, 6}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useMesh(road(c.roadWidth));
        NavMeshAgent& car = agentAt({5, 0, -1.3f}, 90);
        makeVehicle(car);
        GameObject& player = world.create("Player");
        player.transform().setPositionAndRotation(c.from, Quaternion::euler(0, c.yaw, 0));
        NavMeshObstacle& obstacle = player.addComponent<NavMeshObstacle>();
        obstacle.radius = 1.4f;
        obstacle.length = 4.8f;
        ASSERT_TRUE(car.setDestination({58, 0, -2}));
        float smallest = kNavInfinity;
        for (int frame = 0; frame < 720; ++frame) {
            // The test moves the obstacle itself, by 0.1 m a frame when crossing, and does so
            // before the frame so that the gap is measured with both in their new places.
            player.transform().setPosition(player.transform().position() + c.velocity / 60);
            world.frames(1);
            smallest = std::min(smallest, smallestGap(&obstacle));
        }
        EXPECT_GE(smallest, 0) << "never touched";
        EXPECT_TRUE(car.reachedEnd());
        // The next case bakes another road, so everything from this one goes first, and the list
        // of agents is emptied because its pointers no longer lead anywhere.
        for (GameObject* root : world.scene().roots()) destroyImmediate(*root);
        agents.clear();
    }
}

// How near the crowd counts `other` to `self`: their gap within a metre of touching, their bounding circles'
// beyond.
float nearness(const NavShape& self, const NavShape& other) {
    // Circles drawn round the shapes can only be nearer to each other than the shapes themselves,
    // so this bound never exceeds the true gap. The exact gap is worked out only when the bound is
    // 1 m or less.
    float bound = distanceXZ(self.centre, other.centre) - self.radius - self.halfLength - other.radius -
                  other.halfLength;
    return bound > 1 ? bound : gapBetween(self, other);
}

TEST_F(NavAvoidance, TheGridFindsTheSameNearestNeighboursAsLookingAtEveryAgent) {
    useMesh(roadGrid(5, 40, 8));
    Random::seed(3);
    for (int i = 0; i < 300; ++i)
        agentAt({Random::range(0.0f, 160.0f), 0, Random::range(0.0f, 160.0f)}, Random::range(0.0f, 360.0f))
            .length = Random::range(0.0f, 5.0f);
    world.frames(1);
    NavCrowd& crowd = NavCrowd::current();
    // The first, one from the middle and the last of the 300 agents are asked.
    for (NavMeshAgent* self : {agents[0], agents[77], agents[299]}) {
        NavNeighbour found[8];
        int count = crowd.neighbours(*self, 12, found, 8);
        std::vector<float> all;
        for (NavMeshAgent* other : agents)
            if (float near = nearness(self->shape(), other->shape()); other != self && near <= 12)
                all.push_back(near);
        std::sort(all.begin(), all.end());
        // The crowd fills at most the 8 places it is given, so with more agents than that in range
        // the count stops at 8.
        ASSERT_EQ(count, static_cast<int>(std::min<std::size_t>(all.size(), 8)));
        // Distances are compared, not identities, so two agents equally near may come in either
        // order; the answers must still run from nearest to farthest.
        for (int k = 0; k < count; ++k)
            EXPECT_NEAR(nearness(self->shape(), found[k].shape), all[static_cast<std::size_t>(k)], 1e-4f);
    }
}

TEST_F(NavAvoidance, AVehicleTurnsSmoothlyAndSlowsForTheBend) {
    NavMeshData data;
    addRect(data, 0, 0, 40, 8);
    addRect(data, 40, 0, 48, 8);
    addRect(data, 40, 8, 48, 48);
    useMesh(data);
    NavMeshAgent& car = agentAt({2, 0, 4}, 90);
    makeVehicle(car);
    ASSERT_TRUE(car.setDestination({44, 0, 46}));
    float previous = car.transform().eulerAngles().y, fastest = 0, atTheBend = kNavInfinity;
    const float step = 1.0f / 60;
    for (int frame = 0; frame < 900 && !car.reachedEnd(); ++frame) {
        world.frames(1);
        Vector3 p = car.transform().position(), v = car.velocity();
        float yaw = car.transform().eulerAngles().y;
        // deltaAngle takes the short way round, so passing from 359 to 1 degree counts as 2 and
        // not as 358.
        ASSERT_LE(std::fabs(math::deltaAngle(previous, yaw)), car.angularSpeed * step + 1e-3f) << frame;
        previous = yaw;
        ASSERT_GE(NavMesh::current()->polygonAt(p), 0) << "off the mesh at frame " << frame;
        if (v.magnitude() > 0.1f) {
            // A dot product of 0.999 allows about 2.6 degrees between velocity and facing. Below
            // 0.1 m/s the direction says too little to be checked.
            ASSERT_GT(Vector3::dot(v.normalized(), car.transform().forward()), 0.999f) << "it never slides";
        }
        // The car starts on the centre line z = 4 and keeps right, which is towards lower z when
        // heading along +x, so these readings come from the first road. The next line takes the
        // far half of the corner square.
        if (p.z < 4) fastest = std::max(fastest, v.magnitude());
        if (p.x > 40 && p.z > 4 && p.z < 8) atTheBend = std::min(atTheBend, v.magnitude());
    }
    EXPECT_TRUE(car.reachedEnd());
    EXPECT_GT(fastest, 10);
    EXPECT_LT(atTheBend, 7) << "it slowed for the bend";
}

TEST_F(NavAvoidance, ASecondAgentForTheSameEndQueuesBehindTheFirst) {
    useMesh(road());
    // This agent starts 8 m ahead in the same lane, so it is the one to reach the shared end.
    NavMeshAgent& first = agentAt({10, 0, -2}, 90);
    NavMeshAgent& second = agentAt({2, 0, -2}, 90);
    for (NavMeshAgent* a : agents) {
        makeVehicle(*a);
        ASSERT_TRUE(a->setDestination({50, 0, -2}));
    }
    world.advance(12);
    EXPECT_TRUE(first.reachedEnd());
    EXPECT_LE(distanceXZ(first.transform().position(), {50, 0, -2}), 0.1f);
    // The spot is taken, so the second must count as arrived while standing behind the first, with
    // a gap between 0 and 1.5 m, instead of pushing on for ever.
    EXPECT_TRUE(second.reachedEnd()) << "as near as it gets";
    EXPECT_EQ(second.velocity(), Vector3::zero());
    EXPECT_GE(smallestGap(), 0);
    EXPECT_LE(gapBetween(first.shape(), second.shape()), 1.5f);
}

TEST_F(NavAvoidance, VehiclesCrossingATownOfRoadsNeverOverlapOrLeaveTheRoads) {
    useMesh(roadGrid(4, 40, 8));
    Random::seed(5);
    // A point may fall between the roads. The middle of a block is 16 m from the nearest road
    // edge, within the 20 m in which a destination is snapped.
    auto somewhere = [] { return Vector3{Random::range(0.0f, 120.0f), 0, Random::range(0.0f, 120.0f)}; };
    for (int i = 0; i < 16; ++i) {
        NavMeshHit hit;
        // A four by four pattern, with each point moved to the nearest road: (15, 0, 32) lies
        // between two roads and becomes (15, 0, 36).
        NavMesh::samplePosition(
            {30.0f * static_cast<float>(i % 4) + 15, 0, 30.0f * static_cast<float>(i / 4) + 2}, hit, 20,
            kAllNavAreas);
        makeVehicle(agentAt(hit.position, 90));
    }
    std::vector<Vector3> last;
    for (NavMeshAgent* a : agents) {
        a->setDestination(somewhere());
        last.push_back(a->transform().position());
    }
    float driven = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        // New destinations are given at frames 599, 1199 and 1799, whether or not the agents have
        // reached the old ones.
        if (frame % 600 == 599)
            for (NavMeshAgent* a : agents) a->setDestination(somewhere());
        world.frames(1);
        ASSERT_GE(smallestGap(), 0) << "an overlap at frame " << frame;
        for (std::size_t i = 0; i < agents.size(); ++i) {
            Vector3 p = agents[i]->transform().position();
            NavMeshHit hit;
            ASSERT_TRUE(NavMesh::current()->findNearest(p, hit, 0.01f, kAllNavAreas)) << "off the road";
            driven += distanceXZ(p, last[i]);
            last[i] = p;
        }
    }
    // An average of 120 m in 30 s is 4 m/s, a third of top speed. Without this check, vehicles
    // that all stood still would pass.
    EXPECT_GT(driven / static_cast<float>(agents.size()), 120) << "they get somewhere, on average";
}

}  // namespace
}  // namespace engine::testing
