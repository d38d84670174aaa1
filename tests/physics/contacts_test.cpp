// Contact events: triggers entered and left, solid contacts with their details, and pairs that end because
// one side was destroyed, deactivated or switched off.
#include <algorithm>
#include <cmath>
#include <functional>

#include "physics_fixture.hpp"

namespace engine::testing {
namespace {

using Events = std::vector<std::string>;

// Drives bodies into, out of and onto other colliders and compares the complete list of callbacks
// each side logged, so a missing, repeated or misplaced event fails the test. Most visitors are
// kinematic with gravity off and move only when the test places them; a few frames then let the
// world find the contact and deliver it. Later tests end contacts by removing one side, through
// normal frames or by calling physicsStep(0) directly when no simulated time may pass. Tests that
// loop over cases destroy their objects and run a frame before the next case.
class Contacts : public PhysicsTest {};

// One way of moving the car: setUp runs once when its body has been added, eachFrame runs before
// every frame.
struct Mover {
    const char* name;
    std::function<void(GameObject& car, Rigidbody& r)> setUp;
    std::function<void(GameObject& car)> eachFrame;
};

TEST_F(Contacts, BodyDrivingThroughATriggerZoneEntersThenLeavesIt) {
    const Mover movers[] = {
        {"kinematic, moved by its transform", [](GameObject&, Rigidbody& r) { r.isKinematic = true; },
         [](GameObject& car) {
             // A tenth of a metre per frame equals the 6 m/s of the dynamic case at 60 frames a
             // second, so both cars share the same expected positions.
             car.transform().translate({0, 0, 0.1f}, Space::World);
         }},
        {"dynamic, at a set velocity",
         [](GameObject&, Rigidbody& r) {
             r.setVelocity({0, 0, 6});
         },
         [](GameObject&) {}},
    };
    for (const Mover& m : movers) {
        SCOPED_TRACE(m.name);
        GameObject& zone = box("Zone", {0, 0, 5}, {2, 2, 2}, "EndPoint");
        zone.getComponent<BoxCollider>()->isTrigger = true;
        auto& zoneLog = zone.addComponent<ContactLog>();
        GameObject& car = box("Car", {0, 0, 0}, Vector3::one(), "Player");
        m.setUp(car, body(car, false));
        auto& carLog = car.addComponent<ContactLog>();

        // -1 stands for not yet seen; the car starts at z = 0 and only moves forward, so no real
        // reading is negative.
        float enteredAt = -1, leftAt = -1;
        // 120 frames at 0.1 m carry the car 12 m, well past the point at 6.5 where it leaves the
        // zone.
        for (int frame = 0; frame < 120; ++frame) {
            m.eachFrame(car);
            world.frames(1);
            float z = car.transform().position().z;
            if (enteredAt < 0 && !carLog.events.empty()) enteredAt = z;
            // Two events mean the enter and the exit. Only the first frame with both counts,
            // because leftAt is no longer negative afterwards.
            if (leftAt < 0 && carLog.events.size() == 2) leftAt = z;
        }
        EXPECT_EQ(carLog.events, (Events{"TriggerEnter EndPoint", "TriggerExit EndPoint"}));
        EXPECT_EQ(zoneLog.events, (Events{"TriggerEnter Player", "TriggerExit Player"}));
        // The car's front meets the zone's back face at z = 3.5; its back leaves the front face at z = 6.5.
        // Contacts are measured where bodies stand at the start of a step, so a dynamic one is reported up
        // to two steps (0.2 m here) later.
        EXPECT_NEAR(enteredAt, 3.6f, 0.11f);
        // The windows run from 3.49 to 3.71 and from 6.49 to 6.71, which takes in a report at the
        // very plane as well as one two steps later.
        EXPECT_NEAR(leftAt, 6.6f, 0.11f);
        destroyImmediate(zone);
        destroyImmediate(car);
        world.frames(1);
    }
}

TEST_F(Contacts, StaticThingsAndTriggersOnTheirOwnNeverReport) {
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, "EndPoint");
    zone.getComponent<BoxCollider>()->isTrigger = true;
    auto& zoneLog = zone.addComponent<ContactLog>();
    // The wall and the second trigger both overlap the zone, but none of the three has a
    // Rigidbody, and without one no pair may report.
    box("Wall", {0, 0, 0.5f});
    GameObject& other = box("OtherZone", {0.5f, 0, 0});
    other.getComponent<BoxCollider>()->isTrigger = true;
    world.advance(0.2);
    EXPECT_TRUE(zoneLog.events.empty());
}

TEST_F(Contacts, FallingBoxHitsTheGroundAndComesToRestOnIt) {
    GameObject& ground = box("Ground", {0, -0.5f, 0}, {10, 1, 10}, "Ground");
    auto& groundLog = ground.addComponent<ContactLog>();
    GameObject& crate = box("Crate", {0, 3, 0}, Vector3::one(), "Crate");
    Rigidbody& r = body(crate);
    auto& crateLog = crate.addComponent<ContactLog>();

    world.advance(3);
    // A single entry after three seconds: settling and resting on the ground must not produce
    // further enters or an exit.
    EXPECT_EQ(crateLog.events, (Events{"CollisionEnter Ground"}));
    EXPECT_EQ(groundLog.events, (Events{"CollisionEnter Crate"}));
    EXPECT_EQ(crateLog.otherName, "Ground");
    // It fell 2.5 m: about 7 m/s downwards relative to the ground when they met.
    EXPECT_NEAR(crateLog.relativeVelocity.y, -7.0f, 0.5f);
    // Each side gets the velocity from its own point of view, so the ground sees the same speed
    // with the opposite sign. The normals are mirrored in the same way.
    EXPECT_NEAR(groundLog.relativeVelocity.y, 7.0f, 0.5f);
    ASSERT_FALSE(crateLog.contacts.empty());
    EXPECT_NEAR(crateLog.contacts.front().normal.y, 1, 1e-3f) << "from the ground towards the crate";
    EXPECT_NEAR(crateLog.contacts.front().point.y, 0, 0.12f) << "within one step's fall of the surface";
    EXPECT_NEAR(groundLog.contacts.front().normal.y, -1, 1e-3f);

    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(Vector3::distance(r.velocity(), Vector3::zero()), 0, 0.05f);

    // Lifted off, it leaves the ground.
    r.setVelocity({0, 5, 0});
    // Starting at 5 m/s upwards, the crate is still rising after 0.2 s, so it cannot have landed
    // again and the exit is the last event.
    world.advance(0.2);
    EXPECT_EQ(crateLog.events.back(), "CollisionExit Ground");
}

TEST_F(Contacts, StepsJustOutsideATriggerCountAsLeavingIt) {
    // Their bounds still overlap and Bullet may keep points up to 2 cm apart; a 1 cm gap ends the overlap.
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, "EndPoint");
    zone.getComponent<BoxCollider>()->isTrigger = true;
    GameObject& visitor = world.create("Visitor");
    // The zone's face is at x = 1 and the capsule reaches half a metre to each side, so from 0.9
    // it lies well inside the zone.
    visitor.transform().setPosition({0.9f, 0, 0});
    visitor.addComponent<CapsuleCollider>().height = 1;
    body(visitor, false).isKinematic = true;
    auto& log = visitor.addComponent<ContactLog>();
    world.frames(3);
    ASSERT_EQ(log.events, (Events{"TriggerEnter EndPoint"}));
    // The capsule's near side is now at x = 1.01, leaving the 1 cm gap.
    visitor.transform().setPosition({1.51f, 0, 0});
    world.frames(3);
    EXPECT_EQ(log.events, (Events{"TriggerEnter EndPoint", "TriggerExit EndPoint"}));
}

TEST_F(Contacts, BoxesMeetABoxTriggerOnlyWhereTheyOverlap) {
    // Each visitor is placed in turn at the positions given, with whether it is then inside the 2 m zone.
    struct Visit {
        const char* name;
        Quaternion turn;
        std::vector<std::pair<Vector3, bool>> steps;
    };
    // Scales x and y so that a distance along the diagonal can be written directly. The zone's
    // edge is 1.414 m out and the turned box reaches 0.707 m towards it, so they meet at about
    // 2.12 m: at 2.3 they are apart, at 1.9 they overlap.
    const float diagonal = 1 / std::sqrt(2.0f);
    // The order of the steps matters. A gap of 3 mm counts as inside only because the visitor was
    // overlapping the zone just before; touching alone is not tested as a way to enter.
    const Visit visits[] = {
        // Entered on overlapping; 3 mm off it still counts as touching, 1 cm off it has left.
        {"face to face",
         Quaternion::identity(),
         {{{1.6f, 0, 0}, false}, {{1.4f, 0, 0}, true}, {{1.503f, 0, 0}, true}, {{1.51f, 0, 0}, false}}},
        // Turned so that an edge faces the zone's edge: the bounds and every face axis overlap well before
        // the boxes do.
        {"edge to edge",
         Quaternion::angleAxis(45, Vector3::forward()) * Quaternion::angleAxis(45, Vector3::up()),
         {{{2.3f * diagonal, 2.3f * diagonal, 0}, false}, {{1.9f * diagonal, 1.9f * diagonal, 0}, true}}},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.name);
        GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, "EndPoint");
        zone.getComponent<BoxCollider>()->isTrigger = true;
        // Created at the first position instead of the origin, where it would begin inside the
        // zone and log an enter that is not expected.
        GameObject& visitor = box("Visitor", v.steps.front().first);
        visitor.transform().setRotation(v.turn);
        body(visitor, false).isKinematic = true;
        auto& log = visitor.addComponent<ContactLog>();
        bool inside = false;
        Events expected;
        for (const auto& [at, in] : v.steps) {
            visitor.transform().setPosition(at);
            world.frames(3);
            // An event is expected only when the state changes, so the step from 1.4 to 1.503,
            // inside both times, adds nothing.
            if (in != inside) expected.push_back(in ? "TriggerEnter EndPoint" : "TriggerExit EndPoint");
            inside = in;
            // The whole log is compared after every position, which also catches an event that
            // arrives a step late.
            EXPECT_EQ(log.events, expected) << at.x << ", " << at.y;
        }
        destroyImmediate(zone);
        destroyImmediate(visitor);
        world.frames(1);
    }
}

TEST_F(Contacts, ABodyThatFallsAsleepInsideATriggerStaysInIt) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20}, "Ground");
    GameObject& zone = box("Zone", {0, 1, 0}, {4, 2, 4}, "EndPoint");
    zone.getComponent<BoxCollider>()->isTrigger = true;
    GameObject& crate = box("Crate", {0, 0.6f, 0});
    Rigidbody& r = body(crate);
    auto& log = crate.addComponent<ContactLog>();
    // Long enough for the crate to settle and be put to sleep. Neither may be taken for leaving
    // the zone.
    world.advance(5);
    EXPECT_EQ(log.events, (Events{"TriggerEnter EndPoint", "CollisionEnter Ground"}));
    // Setting a velocity has to wake the body. It must travel more than 2.5 m along z to clear the
    // zone, and the ground reaches far enough to carry it.
    r.setVelocity({0, 0, 12});
    world.advance(1);
    // Counted instead of compared as a list, since sliding over the ground may add collision
    // events of its own.
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "TriggerExit EndPoint"), 1)
        << "woken, it can leave";
}

TEST_F(Contacts, ADisabledBehaviourHearsNoContacts) {
    GameObject& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, "EndPoint");
    zone.getComponent<BoxCollider>()->isTrigger = true;
    GameObject& visitor = box("Visitor", {0, 0, 0});
    body(visitor, false).isKinematic = true;
    // The enabled log on the same object is the control: it proves the contact was reported, so
    // silence in the other one comes from being disabled.
    auto& heard = visitor.addComponent<ContactLog>();
    auto& deaf = visitor.addComponent<ContactLog>();
    deaf.setEnabled(false);
    world.frames(3);
    EXPECT_EQ(heard.events, (Events{"TriggerEnter EndPoint"}));
    EXPECT_TRUE(deaf.events.empty());
}

// The ways a contact can end without anything moving. In the first three the zone survives to hear
// it, in the last one the visitor does.
enum class Departure { Destroyed, Deactivated, ColliderDisabled, ZoneDestroyed };

TEST_F(Contacts, ObjectThatStopsExistingInsideATriggerLeavesItAtTheNextStep) {
    const std::pair<const char*, Departure> cases[] = {{"destroyed", Departure::Destroyed},
                                                       {"deactivated", Departure::Deactivated},
                                                       {"collider disabled", Departure::ColliderDisabled},
                                                       {"the zone destroyed", Departure::ZoneDestroyed}};
    for (auto [label, how] : cases) {
        SCOPED_TRACE(label);
        GameObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, "EndPoint");
        zone.getComponent<BoxCollider>()->isTrigger = true;
        auto& zoneLog = zone.addComponent<ContactLog>();
        GameObject& visitor = box("Visitor", {0, 0, 0}, Vector3::one(), "Player");
        body(visitor, false).isKinematic = true;
        auto& visitorLog = visitor.addComponent<ContactLog>();
        world.frames(2);
        ASSERT_EQ(zoneLog.events, (Events{"TriggerEnter Player"}));

        // These references tell afterwards whether each object still exists, so the clean-up does
        // not touch one that the case has already destroyed.
        Ref<GameObject> zoneRef(&zone), visitorRef(&visitor);
        switch (how) {
            case Departure::Destroyed:
                destroy(visitor);
                break;
            case Departure::Deactivated:
                visitor.setActive(false);
                break;
            case Departure::ColliderDisabled:
                visitor.getComponent<BoxCollider>()->setEnabled(false);
                break;
            case Departure::ZoneDestroyed:
                destroy(zone);
                break;
        }
        world.frames(3);
        // Only the surviving side's log may be read, because the other log was destroyed along
        // with its object.
        if (how == Departure::ZoneDestroyed) {
            EXPECT_EQ(visitorLog.events, (Events{"TriggerEnter EndPoint", "TriggerExit EndPoint"}));
            EXPECT_FALSE(visitorLog.otherAlive) << "the stand-in for a destroyed zone is not alive";
            EXPECT_EQ(visitorLog.otherName, "Zone");
        } else {
            EXPECT_EQ(zoneLog.events, (Events{"TriggerEnter Player", "TriggerExit Player"}));
            EXPECT_EQ(zoneLog.otherName, "Visitor");
            // A deactivated object or a disabled collider still exists, so only real destruction
            // reports the other side as not alive.
            EXPECT_EQ(zoneLog.otherAlive, how != Departure::Destroyed);
        }
        if (zoneRef) destroyImmediate(*zoneRef);
        if (visitorRef) destroyImmediate(*visitorRef);
        world.frames(1);
    }
}

TEST_F(Contacts, ZoneDestroyedBetweenStepsIsLeftWithoutTheWorldStepping) {
    GameObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, "EndPoint");
    zone.getComponent<BoxCollider>()->isTrigger = true;
    GameObject& visitor = box("Visitor", {0, 0, 0}, Vector3::one(), "Player");
    body(visitor, false).isKinematic = true;
    auto& log = visitor.addComponent<ContactLog>();
    world.frames(2);
    ASSERT_EQ(log.events, (Events{"TriggerEnter EndPoint"}));

    destroyImmediate(zone);
    // A step of zero length, called directly: the exit has to come from the record of the
    // destroyed collider, since no time passes in which an overlap could be measured again.
    physics.physicsStep(0);
    EXPECT_EQ(log.events, (Events{"TriggerEnter EndPoint", "TriggerExit EndPoint"}));
}

TEST_F(Contacts, ColliderWithManyContactsDestroyedEndsEachOfThemAtOnceAndNoOther) {
    auto zone = [&](const char* tag) {
        GameObject& z = box(tag, {0, 0, 0}, {20, 4, 4}, tag);
        z.getComponent<BoxCollider>()->isTrigger = true;
        return Ref<GameObject>(&z);
    };
    // Both zones cover the same space, so each visitor has two contacts at once and ending one
    // must leave the other alone.
    Ref<GameObject> a = zone("A"), b = zone("B");
    std::vector<ContactLog*> logs;
    std::vector<Ref<GameObject>> visitors;
    for (int i = 0; i < 8; ++i) {
        // The centres run from x = -7 to 7 in steps of 2. All lie inside the 20 m zones, with a
        // metre between neighbours so that they do not touch each other.
        GameObject& v = box("Visitor", {static_cast<float>(i) * 2 - 7, 0, 0}, Vector3::one(), "Player");
        body(v, false).isKinematic = true;
        // Plain pointers, which do not notice destruction. Entry 3 is invalid once its visitor is
        // gone, so both loops below skip it.
        logs.push_back(&v.addComponent<ContactLog>());
        visitors.emplace_back(&v);
    }
    world.frames(2);
    // One from the middle of both zones' contacts goes first, then a zone with all of its own; both between
    // steps, so that only what the world knows of each collider's contacts ends them.
    destroyImmediate(*visitors[3]);
    physics.physicsStep(0);
    destroyImmediate(*a);
    physics.physicsStep(0);
    for (int i = 0; i < 8; ++i) {
        if (i == 3) continue;
        SCOPED_TRACE(i);
        const Events& events = logs[static_cast<std::size_t>(i)]->events;
        // Exactly two enters and one exit. A fourth event would mean that destroying visitor 3 or
        // zone A had also ended a contact of somebody else.
        ASSERT_EQ(events.size(), 3u);
        // Which zone reports first is left open, so the two enters are counted and not compared in
        // order.
        EXPECT_EQ(std::count(events.begin(), events.begin() + 2, "TriggerEnter A"), 1);
        EXPECT_EQ(std::count(events.begin(), events.begin() + 2, "TriggerEnter B"), 1);
        EXPECT_EQ(events[2], "TriggerExit A");
    }
    // Ordinary frames in between show that the contacts with B outlast the removal of A, and are
    // then ended by B's own destruction.
    world.frames(2);
    destroyImmediate(*b);
    physics.physicsStep(0);
    for (int i = 0; i < 8; ++i) {
        if (i == 3) continue;
        EXPECT_EQ(logs[static_cast<std::size_t>(i)]->events.back(), "TriggerExit B") << i;
    }
}

// Destroys the other object at once from inside its enter callback.
class Crusher : public Behaviour {
public:
    int calls = 0;
    void onTriggerEnter(Collider& other) override {
        ++calls;
        // Runs while the world is still delivering contacts, so the other object may vanish before
        // its own callback is due.
        destroyImmediate(other.gameObject());
    }
};

// Counts the enter callbacks it receives, and those that reached it after it was destroyed.
class Witness : public Behaviour {
public:
    // Static because the witnesses are destroyed during the test and the counts have to outlive
    // them. They are shared by all instances, so the test sets them to zero first.
    static inline int calls = 0, callsWhileDead = 0;
    void onTriggerEnter(Collider&) override {
        ++calls;
        if (!alive() || !gameObject().alive()) ++callsWhileDead;
    }
};

TEST_F(Contacts, CallbackThatDestroysTheOtherSideStopsDeliveryToIt) {
    GameObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.getComponent<BoxCollider>()->isTrigger = true;
    auto& crusher = zone.addComponent<Crusher>();
    Witness::calls = Witness::callsWhileDead = 0;
    // The visitors stand at y = 0, 0.5 and 1, all inside the zone, so several enters are pending
    // when the first one destroys its visitor.
    for (int i = 0; i < 3; ++i) {
        GameObject& v = box("Visitor", {0, static_cast<float>(i) * 0.5f, 0});
        body(v, false).isKinematic = true;
        v.addComponent<Witness>();
    }
    world.frames(3);
    // One call for each visitor: destroying one must not lose the enters of the others.
    EXPECT_EQ(crusher.calls, 3);
    // Only the visitors had a Rigidbody, so finding none means that all three are gone.
    EXPECT_TRUE(world.scene().findObjectsOfType<Rigidbody>().empty());
    EXPECT_EQ(Witness::callsWhileDead, 0);
    // An upper bound, because a witness may hear its enter before the crusher destroys it or not
    // at all, depending on which side is told first.
    EXPECT_LE(Witness::calls, 3);
}

}  // namespace
}  // namespace engine::testing
