// Agents walking the current mesh in a headless world: arrival, stopping and resuming, speeding up, turning
// and keeping to the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_types.hpp"
#include "engine/testing/world.hpp"
#include "nav_fixtures.hpp"

namespace engine::testing {
namespace {

class NavAgents : public ::testing::Test {
protected:
    void SetUp() override {
        registerNavTypes();
        NavMesh::setCurrent(NavMesh::bake(lCorridor()));
    }

    NavMeshAgent& agentAt(Vector3 position) {
        GameObject& object = world.create("Agent");
        object.transform().setPosition(position);
        return object.addComponent<NavMeshAgent>();
    }
    // Frames until the agent stops moving (or `limit` seconds), checking the surface height on the way.
    void walk(NavMeshAgent& agent, double limit) {
        for (double t = 0; t < limit; t += 1.0 / 60) {
            world.frames(1);
            Vector3 p = agent.transform().position();
            ASSERT_NEAR(p.y, lRampHeight(p.x, p.z), 1e-3f)
                << "at z " << p.z << " the agent leaves the surface";
            float v = agent.velocity().magnitude();
            ASSERT_LE(v, agent.speed + 1e-4f);
            // Braking at the agent's acceleration means it can always still stop in what is left.
            float left = std::max(agent.remainingDistance() - agent.stoppingDistance, 0.0f);
            ASSERT_LE(v, std::sqrt(2 * agent.acceleration * left) + 2 * agent.acceleration / 60 + 1e-3f)
                << left << " m before the stop";
            if (agent.velocity() == Vector3::zero() && t > 0.1) return;
        }
    }

    World world;
    const Vector3 kStart{1, 0, 1};
    const Vector3 kEnd{9, 1.5f, 9};
};

TEST_F(NavAgents, ArrivesAcrossTheCorridorWithinItsStoppingDistance) {
    for (float stoppingDistance : {0.0f, 1.5f}) {
        NavMeshAgent& agent = agentAt(kStart);
        agent.stoppingDistance = stoppingDistance;
        ASSERT_TRUE(agent.setDestination({9.2f, 5, 9})) << "the destination is snapped onto the ramp";
        EXPECT_TRUE(agent.hasPath());
        EXPECT_NEAR(agent.remainingDistance(), agent.path().length(), 1e-4f);
        ASSERT_EQ(agent.path().corners.size(), 3u);
        walk(agent, 20);
        float gap = Vector3::distance(agent.transform().position(), agent.destination());
        EXPECT_LE(gap, stoppingDistance + 0.05f) << "stopping distance " << stoppingDistance;
        EXPECT_GE(gap, stoppingDistance - 0.05f)
            << "brakes to a stop at its stopping distance, not short of it";
        EXPECT_NEAR(agent.remainingDistance(), stoppingDistance, 0.05f);
        agent.gameObject().setActive(false);
    }
}

TEST_F(NavAgents, StopsInPlaceAndResumesTheSamePath) {
    NavMeshAgent& agent = agentAt(kStart);
    ASSERT_TRUE(agent.setDestination(kEnd));
    world.advance(1.0);
    float remaining = agent.remainingDistance();
    ASSERT_GT(remaining, 3);
    agent.isStopped = true;
    world.frames(1);
    Vector3 held = agent.transform().position();
    world.advance(2.0);
    EXPECT_EQ(agent.transform().position(), held);
    EXPECT_EQ(agent.velocity(), Vector3::zero());
    EXPECT_TRUE(agent.hasPath());
    EXPECT_LE(agent.remainingDistance(), remaining);

    agent.isStopped = false;
    walk(agent, 20);
    EXPECT_LE(Vector3::distance(agent.transform().position(), kEnd), 0.05f);
}

TEST_F(NavAgents, SpeedsUpAtItsAccelerationAndTurnsAtItsAngularSpeed) {
    NavMeshAgent& agent = agentAt({0.5f, 0, 1});  // facing +z; the way is along +x
    agent.speed = 3;
    ASSERT_TRUE(agent.setDestination({7.5f, 0, 1}));
    world.advance(0.25);
    EXPECT_NEAR(agent.velocity().magnitude(), 2.0f, 0.15f) << "8 m/s² for a quarter second";
    EXPECT_NEAR(agent.velocity().x, agent.velocity().magnitude(), 1e-4f)
        << "moving along the path, not the facing";
    EXPECT_NEAR(agent.transform().eulerAngles().y, 30, 2.5f) << "120 degrees per second";
    world.advance(0.6);
    EXPECT_NEAR(agent.velocity().magnitude(), 3.0f, 1e-4f) << "held at its speed";
    EXPECT_NEAR(agent.transform().eulerAngles().y, 90, 1e-2f) << "facing along +x";
}

TEST_F(NavAgents, ItsFacingIsWrittenBackOverARotationSetFromOutside) {
    NavMeshAgent& agent = agentAt({0.5f, 0, 1});
    ASSERT_TRUE(agent.setDestination({7.5f, 0, 1}));
    world.advance(1.0);
    ASSERT_NEAR(agent.transform().eulerAngles().y, 90, 1e-2f) << "going straight along +x";
    agent.transform().setRotation(Quaternion::euler(0, 10, 0));
    world.frames(1);
    EXPECT_NEAR(agent.transform().eulerAngles().y, 90, 1e-2f);
}

TEST_F(NavAgents, OneMadeAfterAnotherWentStartsAfresh) {
    NavMeshAgent& first = agentAt(kStart);
    ASSERT_TRUE(first.setDestination(kEnd));
    world.advance(0.5);
    destroyImmediate(first.gameObject());
    world.frames(1);
    NavMeshAgent& second = agentAt({2, 0, 2});
    EXPECT_FALSE(second.hasPath());
    EXPECT_FALSE(second.reachedEnd());
    EXPECT_EQ(second.velocity(), Vector3::zero());
    world.advance(0.5);
    EXPECT_EQ(second.transform().position(), Vector3(2, 0, 2)) << "no path, so it stays";
}

TEST_F(NavAgents, MisuseIsALogLineNotACrash) {
    NavMeshAgent& agent = agentAt({30, 0, 30});
    EXPECT_FALSE(agent.setDestination(kEnd));
    EXPECT_TRUE(world.logged("is not within 20 m of the navigation mesh"));
    NavMesh::setCurrent(nullptr);
    EXPECT_FALSE(agentAt(kStart).setDestination(kEnd));
    EXPECT_TRUE(world.logged("no navigation mesh is active"));
    world.advance(0.5);
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavAgents, ReplansWhenTheMeshIsReplaced) {
    NavMeshAgent& agent = agentAt(kStart);
    ASSERT_TRUE(agent.setDestination(kEnd));
    world.advance(0.5);
    NavMesh::setCurrent(NavMesh::bake(lCorridor()));
    walk(agent, 20);
    EXPECT_LE(Vector3::distance(agent.transform().position(), kEnd), 0.05f);
}

TEST_F(NavAgents, AMeshReplacedUnderItsFeetIsWalkedTheNewWay) {
    NavMeshAgent& agent = agentAt(kStart);
    ASSERT_TRUE(agent.setDestination(kEnd));
    world.advance(0.3);
    // Flat, and the other way round: up z in x [0, 2], then along x in z [8, 10].
    NavMeshData around;
    for (int i = 0; i < 5; ++i) addRect(around, 0, 2.0f * i, 2, 2.0f * (i + 1));
    for (int i = 1; i < 5; ++i) addRect(around, 2.0f * i, 8, 2.0f * (i + 1), 10);
    NavMesh::setCurrent(NavMesh::bake(around));
    for (int frame = 0; frame < 600; ++frame) {
        world.frames(1);
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::current()->findNearest(agent.transform().position(), hit, 0.01f, kAllNavAreas))
            << "frame " << frame << ": off the new mesh";
    }
    EXPECT_LE(Vector3::distance(agent.transform().position(), {9, 0, 9}), 0.05f);
}

TEST_F(NavAgents, FollowsALongCorridorToCornersFarDownIt) {
    // Across a grid of roads the way runs through dozens of polygons, and bends many of them ahead.
    NavMesh::setCurrent(NavMesh::bake(roadGrid(12, 10, 2)));
    for (Vector3 end : {Vector3{110, 0, 10}, Vector3{110, 0, 110}, Vector3{20, 0, 110}}) {
        NavMeshAgent& agent = agentAt({0, 0, 0});
        agent.speed = 8;
        ASSERT_TRUE(agent.setDestination(end));
        ASSERT_GT(agent.path().polygons.size(), 20u) << "to " << end.x << ", " << end.z;
        ASSERT_GT(agent.path().corners.size(), 2u) << "to " << end.x << ", " << end.z;
        EXPECT_NEAR(agent.remainingDistance(), agent.path().length(), 1e-3f)
            << "to " << end.x << ", " << end.z;
        float before = agent.remainingDistance();
        for (int frame = 0; frame < 60 * 30 && !agent.reachedEnd(); ++frame) {
            world.frames(1);
            float left = agent.remainingDistance();
            ASSERT_LE(left, before + 1e-3f) << "frame " << frame << ": it turned off its way";
            before = left;
        }
        EXPECT_TRUE(agent.reachedEnd());
        EXPECT_LE(Vector3::distance(agent.transform().position(), end), 0.05f);
        agent.gameObject().setActive(false);
    }
}

}  // namespace
}  // namespace engine::testing
