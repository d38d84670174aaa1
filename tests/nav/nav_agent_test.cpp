// Agents walking the current mesh in a headless world: arrival, stopping and resuming, speeding up, turning
// and keeping to the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/nav/nav_crowd.hpp"
#include "engine/nav/nav_mesh_agent.hpp"
#include "engine/nav/nav_types.hpp"
#include "engine/testing/world.hpp"
#include "nav_fixtures.hpp"

namespace engine::testing {
namespace {

// Puts agents on a baked mesh in a headless World, lets frames move them and checks position,
// speed, facing and path against numbers worked out from the corridor's shape. SetUp bakes the
// L-shaped corridor as the current mesh; a test then makes agents with agentAt, gives them a
// destination and advances the world, often through walk, which checks surface height and speed on
// every frame. Later tests step disabled agents by hand and expect the engine's frames to give
// equal results. The current mesh and the time scale are shared engine state, and the tests that
// set the scale to 0 set it back to 1.
class NavAgents : public ::testing::Test {
protected:
    // The World member is constructed before SetUp runs, which means the engine is already up when
    // the types are registered and the mesh becomes current.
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
        // Running out of time is not a failure here, and a failed ASSERT returns only from this
        // helper, so callers check for themselves where the agent ended up.
        for (double t = 0; t < limit; t += 1.0 / 60) {
            world.frames(1);
            Vector3 p = agent.transform().position();
            ASSERT_NEAR(p.y, lRampHeight(p.x, p.z), 1e-3f)
                << "at z " << p.z << " the agent leaves the surface";
            float v = agent.velocity().magnitude();
            ASSERT_LE(v, agent.speed + 1e-4f);
            // Braking at the agent's acceleration means it can always still stop in what is left.
            float left = std::max(agent.remainingDistance() - agent.stoppingDistance, 0.0f);
            // Stopping from speed v at acceleration a takes v²/2a metres, which turns into v <=
            // sqrt(2 * a * left). With a = 8 and 1 m left that is 4 m/s; the added 2 * a / 60,
            // about 0.27 m/s, allows for speed changing in whole frames.
            ASSERT_LE(v, std::sqrt(2 * agent.acceleration * left) + 2 * agent.acceleration / 60 + 1e-3f)
                << left << " m before the stop";
            // An agent starts from rest, so a zero velocity counts as having stopped only after
            // the first 0.1 s.
            if (agent.velocity() == Vector3::zero() && t > 0.1) return;
        }
    }

    World world;
    const Vector3 kStart{1, 0, 1};
    // The height is the ramp's own at z = 9: (9 - 6) * 0.5 = 1.5.
    const Vector3 kEnd{9, 1.5f, 9};
};

TEST_F(NavAgents, ArrivesAcrossTheCorridorWithinItsStoppingDistance) {
    for (float stoppingDistance : {0.0f, 1.5f}) {
        NavMeshAgent& agent = agentAt(kStart);
        agent.stoppingDistance = stoppingDistance;
        // The point given hangs 3.5 m above the ramp, so the gap below is measured to
        // agent.destination(), the point on the surface, and not to these coordinates.
        ASSERT_TRUE(agent.setDestination({9.2f, 5, 9})) << "the destination is snapped onto the ramp";
        EXPECT_TRUE(agent.hasPath());
        EXPECT_NEAR(agent.remainingDistance(), agent.path().length(), 1e-4f);
        // The start, the inner corner of the L and the end.
        ASSERT_EQ(agent.path().corners.size(), 3u);
        walk(agent, 20);
        float gap = Vector3::distance(agent.transform().position(), agent.destination());
        EXPECT_LE(gap, stoppingDistance + 0.05f) << "stopping distance " << stoppingDistance;
        // Only the 1.5 m round gives this lower bound any force: the gap must then lie between
        // 1.45 and 1.55 m. At 0 the bound is negative and holds for every gap.
        EXPECT_GE(gap, stoppingDistance - 0.05f)
            << "brakes to a stop at its stopping distance, not short of it";
        EXPECT_NEAR(agent.remainingDistance(), stoppingDistance, 0.05f);
        // Both rounds share one world and one starting point, so the finished agent is switched
        // off before the next is made.
        agent.gameObject().setActive(false);
    }
}

TEST_F(NavAgents, StopsInPlaceAndResumesTheSamePath) {
    NavMeshAgent& agent = agentAt(kStart);
    ASSERT_TRUE(agent.setDestination(kEnd));
    world.advance(1.0);
    float remaining = agent.remainingDistance();
    // The whole way is about 14.3 m, two legs of a little over 7 m. More than 3 m left shows that
    // the agent is stopped in mid-walk and not because it has arrived.
    ASSERT_GT(remaining, 3);
    agent.isStopped = true;
    // One frame passes with the flag set before the position is noted, so movement within that
    // frame would not count against the agent; the 2 s after it must not move it.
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
    // A quarter second is 15 frames: 8 * 0.25 = 2 m/s and 120 * 0.25 = 30 degrees. The tolerances
    // of 0.15 m/s and 2.5 degrees are each slightly more than one frame's change, 0.13 m/s and 2
    // degrees.
    world.advance(0.25);
    EXPECT_NEAR(agent.velocity().magnitude(), 2.0f, 0.15f) << "8 m/s² for a quarter second";
    // If the x component equals the whole magnitude, nothing is left over for z, where the agent
    // was facing when it set off.
    EXPECT_NEAR(agent.velocity().x, agent.velocity().magnitude(), 1e-4f)
        << "moving along the path, not the facing";
    EXPECT_NEAR(agent.transform().eulerAngles().y, 30, 2.5f) << "120 degrees per second";
    // After 0.85 s in all, unlimited growth would give 6.8 m/s and 102 degrees, so both limits
    // have been reached: the speed of 3 and the path's heading of 90.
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
    // At 120 degrees per second one frame turns 2 degrees, and turning back from 10 to 90 would
    // take 40 frames. Being at 90 after a single frame shows that the agent keeps its own facing
    // and writes it over the transform's.
    world.frames(1);
    EXPECT_NEAR(agent.transform().eulerAngles().y, 90, 1e-2f);
}

TEST_F(NavAgents, OneMadeAfterAnotherWentStartsAfresh) {
    NavMeshAgent& first = agentAt(kStart);
    ASSERT_TRUE(first.setDestination(kEnd));
    world.advance(0.5);
    // The first agent goes while still under way, with a path and a velocity. Neither may show up
    // in the agent made after it.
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
    // The nearest mesh point is the ramp's top corner (10, 2, 10), some 28 m away and beyond the
    // 20 m limit.
    NavMeshAgent& agent = agentAt({30, 0, 30});
    EXPECT_FALSE(agent.setDestination(kEnd));
    EXPECT_TRUE(world.logged("is not within 20 m of the navigation mesh"));
    NavMesh::setCurrent(nullptr);
    EXPECT_FALSE(agentAt(kStart).setDestination(kEnd));
    EXPECT_TRUE(world.logged("no navigation mesh is active"));
    // Frames must also run with no current mesh while agents exist, and the refused destination
    // must not have left a path behind.
    world.advance(0.5);
    EXPECT_FALSE(agent.hasPath());
}

TEST_F(NavAgents, ReplansWhenTheMeshIsReplaced) {
    NavMeshAgent& agent = agentAt(kStart);
    ASSERT_TRUE(agent.setDestination(kEnd));
    world.advance(0.5);
    // The data is the same but the mesh is a new object, so the agent has to carry on to its old
    // destination across the exchange.
    NavMesh::setCurrent(NavMesh::bake(lCorridor()));
    walk(agent, 20);
    EXPECT_LE(Vector3::distance(agent.transform().position(), kEnd), 0.05f);
}

TEST_F(NavAgents, AMeshReplacedUnderItsFeetIsWalkedTheNewWay) {
    NavMeshAgent& agent = agentAt(kStart);
    ASSERT_TRUE(agent.setDestination(kEnd));
    // In 0.3 s at 8 m/s² the agent covers at most about 0.4 m from x = 1. It still stands in the
    // square [0, 2] x [0, 2], which both meshes have in common.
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
    // The new mesh is flat, so the destination that was at height 1.5 is now reached at height 0.
    EXPECT_LE(Vector3::distance(agent.transform().position(), {9, 0, 9}), 0.05f);
}

TEST_F(NavAgents, FollowsALongCorridorToCornersFarDownIt) {
    // Across a grid of roads the way runs through dozens of polygons, and bends many of them ahead.
    NavMesh::setCurrent(NavMesh::bake(roadGrid(12, 10, 2)));
    // The shortest of these ways crosses 12 roads, which with the intersections between and at
    // both ends makes 25 polygons. The longest crosses 22 roads, 45 polygons.
    for (Vector3 end : {Vector3{110, 0, 10}, Vector3{110, 0, 110}, Vector3{20, 0, 110}}) {
        NavMeshAgent& agent = agentAt({0, 0, 0});
        agent.speed = 8;
        ASSERT_TRUE(agent.setDestination(end));
        ASSERT_GT(agent.path().polygons.size(), 20u) << "to " << end.x << ", " << end.z;
        ASSERT_GT(agent.path().corners.size(), 2u) << "to " << end.x << ", " << end.z;
        EXPECT_NEAR(agent.remainingDistance(), agent.path().length(), 1e-3f)
            << "to " << end.x << ", " << end.z;
        float before = agent.remainingDistance();
        // Thirty seconds at 8 m/s is 240 m, more than the 220 m of road to the far corner.
        for (int frame = 0; frame < 60 * 30 && !agent.reachedEnd(); ++frame) {
            world.frames(1);
            float left = agent.remainingDistance();
            // The distance left may only shrink. A rise of more than a millimetre would mean the
            // agent had gone over to a longer way.
            ASSERT_LE(left, before + 1e-3f) << "frame " << frame << ": it turned off its way";
            before = left;
        }
        EXPECT_TRUE(agent.reachedEnd());
        EXPECT_LE(Vector3::distance(agent.transform().position(), end), 0.05f);
        agent.gameObject().setActive(false);
    }
}

// Runs one change of its test's choosing in the next update.
struct Meddler : Behaviour {
    std::function<void()> change;
    void update() override {
        // The exchange empties `change` before the old function is called, so it runs in one
        // update only.
        if (change) std::exchange(change, nullptr)();
    }
};

TEST_F(NavAgents, EachFrameMovesTheLiveStartedAgentsOnceAfterEveryUpdate) {
    // Where one agent stands after each of its first two steps, stepped by hand out of the engine's reach.
    NavMeshAgent& byHand = agentAt(kStart);
    // Disabled, the agent is passed over by the engine's frames, while a direct call to step still
    // moves it.
    byHand.setEnabled(false);
    ASSERT_TRUE(byHand.setDestination(kEnd));
    // after[n] is the position after n steps, with the start itself at index 0; stepsAfterFrame
    // indexes into it.
    std::vector<Vector3> after{kStart};
    for (int i = 0; i < 2; ++i) {
        byHand.step(1.0f / 60);
        after.push_back(byHand.transform().position());
    }
    // Every case starts on the same spot, so avoidance is off to keep the agents from steering
    // round each other and away from the hand-stepped positions.
    auto quiet = [&] {
        NavMeshAgent& agent = agentAt(kStart);
        agent.obstacleAvoidance = false;
        return &agent;
    };
    struct Case {
        std::string name;
        int stepsAfterFrame[2];
        NavMeshAgent* agent = nullptr;
    };
    std::vector<Case> cases;
    // Each case's meddler comes after its agent, so the agent's own update would have come first.
    auto add = [&](std::string name, int first, int second, bool onItsWay,
                   std::function<void(NavMeshAgent*&)> change) {
        std::size_t index = cases.size();
        cases.push_back({std::move(name), {first, second}, quiet()});
        if (onItsWay) cases.back().agent->setDestination(kEnd);
        // The lambda keeps an index because a later push_back may move the cases to new storage.
        // The change gets the pointer by reference, which lets a case put another agent in its
        // place.
        world.create("Meddler").addComponent<Meddler>().change = [&cases, index, change] {
            change(cases[index].agent);
        };
    };
    add("on its way", 1, 2, true, [](NavMeshAgent*&) {});
    // The path arrives during the first frame's updates and the agent still moves in that frame,
    // so movement must come after the updates.
    add("given its path in an update", 1, 2, false, [&](NavMeshAgent*& a) { a->setDestination(kEnd); });
    add("disabled in an update", 0, 0, true, [](NavMeshAgent*& a) { a->setEnabled(false); });
    add("its object deactivated in an update", 0, 0, true,
        [](NavMeshAgent*& a) { a->gameObject().setActive(false); });
    // The replacement gets its path at once yet stands still in the first frame, then takes its
    // first step in the second.
    add("made in an update, so not started", 0, 1, false, [&](NavMeshAgent*& a) {
        a = quiet();
        a->setDestination(kEnd);
    });

    for (int frame = 0; frame < 2; ++frame) {
        world.frames(1);
        for (const Case& c : cases)
            EXPECT_EQ(c.agent->transform().position(), after[c.stepsAfterFrame[frame]])
                << c.name << ", frame " << frame + 1;
    }
    Time::setTimeScale(0);
    world.frames(1);
    EXPECT_EQ(cases.front().agent->transform().position(), after[2]) << "a time scale of 0 stands still";
    Time::setTimeScale(1);
}

TEST_F(NavAgents, AgentsMadeAndDestroyedWhileTimeStandsStillLeaveNoStatesBehind) {
    Time::setTimeScale(0);
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 4; ++i) destroy(agentAt(kStart).gameObject());
        world.frames(1);
    }
    Time::setTimeScale(1);
    // The rounds make 200 agents in all. Eight states is room for two rounds of four, so states
    // must be released even though no time passes.
    EXPECT_LE(NavCrowd::current().states()->size(), 8u);
}

TEST_F(NavAgents, MovedByTheEngineTheyMoveExactlyAsSteppedOneByOne) {
    // Twins, one of each pair stepped by hand (disabled, out of the engine's reach) and the other by the
    // frame: walkers and vehicles, turned from outside now and then, with agents made before them going
    // midway so the others' state moves.
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 6; ++i) {
        NavMeshAgent& agent = agentAt(kStart);
        agent.obstacleAvoidance = false;
        ASSERT_TRUE(agent.setDestination(kEnd));
        doomed.push_back(&agent.gameObject());
    }
    std::vector<NavMeshAgent*> byHand, byFrame;
    for (bool vehicle : {false, true, false, true})
        for (std::vector<NavMeshAgent*>* group : {&byHand, &byFrame}) {
            NavMeshAgent& agent = agentAt(kStart);
            agent.vehicleSteering = vehicle;
            agent.obstacleAvoidance = false;
            ASSERT_TRUE(agent.setDestination(kEnd));
            // The destination is set while both twins are enabled, so they begin with the same
            // path; only then is the hand-stepped one taken away from the engine.
            if (group == &byHand) agent.setEnabled(false);
            group->push_back(&agent);
        }
    for (int frame = 0; frame < 600; ++frame) {
        if (frame == 100)
            for (GameObject* o : doomed) destroyImmediate(*o);
        // Both twins are given the same rotation in the same frame, for example 500 degrees, or
        // 140, at frame 50.
        if (frame % 50 == 0)
            for (std::size_t i = 0; i < byHand.size(); ++i) {
                byHand[i]->transform().setRotation(Quaternion::euler(0, 10.0f * frame, 0));
                byFrame[i]->transform().setRotation(Quaternion::euler(0, 10.0f * frame, 0));
            }
        world.frames(1);
        // Each hand step follows the frame that moved the twin, so both have taken the same number
        // of steps when they are compared.
        for (NavMeshAgent* agent : byHand) agent->step(1.0f / 60);
        for (std::size_t i = 0; i < byHand.size(); ++i) {
            const Transform& a = byHand[i]->transform();
            const Transform& b = byFrame[i]->transform();
            ASSERT_EQ(a.position(), b.position()) << "agent " << i << ", frame " << frame;
            ASSERT_EQ(a.rotation(), b.rotation()) << "agent " << i << ", frame " << frame;
            ASSERT_EQ(byHand[i]->velocity(), byFrame[i]->velocity());
        }
    }
    // Twins that never moved would match as well. The end is about 11.4 m from the start, so more
    // than 8 m shows real progress.
    for (const NavMeshAgent* agent : byFrame)
        EXPECT_GT(Vector3::distance(agent->transform().position(), kStart), 8) << "they went on their way";
}

}  // namespace
}  // namespace engine::testing
