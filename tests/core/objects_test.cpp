// Handles, destroy, instantiate, finding, required components and scene-building errors.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/instantiate.hpp"
#include "engine/testing/world.hpp"
#include "recorder.hpp"

namespace engine::testing {
namespace {

// Builds small hierarchies in a World and checks what becomes of objects, handles and references
// when they are destroyed, copied, searched or moved. The fixture gives each test a new World,
// while the journal is shared and so is emptied in SetUp. A plain destroy shows its effect only
// after world.frames, whereas destroyImmediate acts before it returns. Refusals and scene-building
// errors are read back from the world's log.
class Objects : public ::testing::Test {
protected:
    void SetUp() override {
        registerRecorder();
        journal().clear();
    }
    World world;
};

// Handles to the object and to its component both go null, although only the object was destroyed.
// After that the arrow operator throws instead of reaching the dead object, while the plain
// references a, comp and b must no longer be touched.
TEST_F(Objects, RefGoesNullAtEndOfFrameOrAtOnce) {
    auto& a = world.create("A");
    auto& comp = a.addComponent<Recorder>();
    Ref<GameObject> go(&a);
    Ref<Recorder> rc(&comp);
    destroy(a);
    EXPECT_TRUE(go) << "a queued destroy waits for the end of the frame";
    world.frames(1);
    EXPECT_FALSE(go);
    EXPECT_FALSE(rc);
    EXPECT_THROW((void)go->name(), NullReferenceError);

    auto& b = world.create("B");
    Ref<GameObject> gb(&b);
    destroyImmediate(b);
    EXPECT_FALSE(gb);
    // A new object in the freed slot is not reached through the old handle.
    world.frames(1);
    auto& c = world.create("C");
    EXPECT_FALSE(gb);
    EXPECT_TRUE(Ref<GameObject>(&c));
}

TEST_F(Objects, DestroyingParentDestroysChildrenFirstAndComponentAlone) {
    auto& p = world.create("P");
    auto& c = world.create("C", &p.transform());
    // The label is set after awake and onEnable have been noted as "R", so those lines carry the
    // wrong name. Clearing the journal below drops them.
    c.addComponent<Recorder>().label = "C";
    p.addComponent<Recorder>().label = "P";
    auto& asleep = world.create("Asleep");
    asleep.setActive(false);
    // The object is already inactive when the component arrives, so awake never runs and no ending
    // is expected for it.
    asleep.addComponent<Recorder>();
    Ref<GameObject> child(&c);
    auto& other = world.create("O").addComponent<Recorder>();
    other.label = "O";
    journal().clear();
    // The endings follow the order of these calls: O first, then the tree under P with C ahead of
    // P.
    destroy(other);
    destroy(p);
    destroy(asleep);
    world.frames(1);
    EXPECT_FALSE(child);
    EXPECT_TRUE(world.scene().find("O")) << "destroying a component leaves its object";
    EXPECT_EQ(world.scene().find("O")->getComponent<Recorder>(), nullptr);
    std::vector<std::string> endings;
    for (const std::string& line : journal())
        if (line.ends_with(".disable") || line.ends_with(".destroy")) endings.push_back(line);
    EXPECT_EQ(endings, (std::vector<std::string>{"O.disable", "O.destroy", "C.disable", "C.destroy",
                                                 "P.disable", "P.destroy"}))
        << "children go before their parent; what never awoke is not told it is destroyed";
}

// Copies a template that holds each case at once: a child with an offset, an inactive child, a
// disabled component, and references to a child, to the root itself and to an object outside the
// tree.
TEST_F(Objects, InstantiateCopiesHierarchyAndRemapsInternalReferences) {
    auto& outside = world.create("Outside");
    auto& tpl = world.create("Car");
    tpl.setTag("Player");
    tpl.transform().setPosition({1, 2, 3});
    auto& wheel = world.create("Wheel", &tpl.transform());
    wheel.transform().setLocalPosition({0, -1, 0});
    world.create("Spare", &tpl.transform()).setActive(false);
    auto& r = tpl.addComponent<Recorder>();
    r.label = "copied";
    r.partner = Ref<GameObject>(&wheel);
    // One entry of each kind. Outside must stay as it is in the copy, while the entry for the
    // template's root must become the copy's root.
    r.items = {Ref<GameObject>(&outside), Ref<GameObject>(&tpl)};
    r.setEnabled(false);

    GameObject& copy = instantiate(tpl, Vector3{10, 0, 0}, Quaternion::euler(0, 90, 0));
    auto* rc = copy.getComponent<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(copy.name(), "Car(Clone)");
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(rc->label, "copied");
    EXPECT_FALSE(rc->enabled());
    Transform* copiedWheel = copy.transform().find("Wheel");
    ASSERT_NE(copiedWheel, nullptr);
    EXPECT_EQ(rc->partner.get(), &copiedWheel->gameObject()) << "inside reference points into the copy";
    ASSERT_NE(copy.transform().find("Spare"), nullptr);
    EXPECT_FALSE(copy.transform().find("Spare")->gameObject().activeSelf());
    EXPECT_EQ(rc->items[0].get(), &outside) << "outside reference is kept";
    EXPECT_EQ(rc->items[1].get(), &copy);
    EXPECT_EQ(r.partner.get(), &wheel) << "the template is untouched";
    // The wheel sits at (0, -1, 0) below the root. A turn of 90 degrees about y leaves that offset
    // alone, so at a root of (10, 0, 0) it lands on (10, -1, 0).
    Vector3 wheelPos = copiedWheel->position();
    EXPECT_NEAR(wheelPos.x, 10, 1e-5);
    EXPECT_NEAR(wheelPos.y, -1, 1e-5);
}

TEST_F(Objects, InstantiatedCopyAwakesWithItsFieldsAlreadySet) {
    struct Checker : Behaviour {
        Ref<GameObject> target;
        bool sawTarget = false;
        // awake is the only code here that sets sawTarget, so it tells whether the reference was
        // in place at that moment and not merely afterwards.
        void awake() override { sawTarget = static_cast<bool>(target); }
        static void describe(TypeInfo<Checker>& t) { t.field("target", &Checker::target); }
    };
    TypeRegistry::instance().add<Checker>("Checker");
    auto& tpl = world.create("T");
    tpl.setActive(false);  // a template that does not run itself
    // While the object is inactive, awake is held back, which leaves time to assign target. On an
    // active object awake would run inside addComponent, before the assignment.
    tpl.addComponent<Checker>().target = Ref<GameObject>(&tpl);
    tpl.setActive(true);
    GameObject& copy = instantiate(tpl);
    EXPECT_TRUE(copy.getComponent<Checker>()->sawTarget);
}

// The first Driver brings a Body along, and the second finds that one and adds no other.
TEST_F(Objects, RequiredComponentsAreAddedOnce) {
    struct Body : Behaviour {
        static void describe(TypeInfo<Body>&) {}
    };
    struct Driver : Behaviour {
        static void describe(TypeInfo<Driver>& t) { t.require<Body>(); }
    };
    TypeRegistry::instance().add<Body>("Body");
    TypeRegistry::instance().add<Driver>("Driver");
    auto& go = world.create("Car");
    go.addComponent<Driver>();
    go.addComponent<Driver>();
    EXPECT_EQ(go.getComponents<Body>().size(), 1u);
}

// Hidden shares the tag and the component type but is inactive, so the tag search gives A and B
// only and the type search gives B's Recorder only. Passing true counts inactive objects too,
// which raises 1 to 2. Off shows that a path ending in an inactive object finds nothing, even
// under active parents.
TEST_F(Objects, FindsByTagTypeAndPathAmongActiveObjects) {
    auto& a = world.create("A");
    a.setTag("Zone");
    auto& b = world.create("B", &a.transform());
    b.setTag("Zone");
    b.addComponent<Recorder>();
    auto& hidden = world.create("Hidden");
    hidden.setTag("Zone");
    hidden.setActive(false);
    hidden.addComponent<Recorder>();
    world.create("Off", &b.transform()).setActive(false);
    EXPECT_EQ(findGameObjectsWithTag("Zone").size(), 2u);
    EXPECT_EQ(findWithTag("Zone"), &a);
    EXPECT_EQ(findObject("A/B"), &b);
    EXPECT_EQ(findObject("Hidden"), nullptr);
    EXPECT_EQ(findObject("A/B/Off"), nullptr);
    EXPECT_EQ(findObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(findObjectsOfType<Recorder>(true).size(), 2u);
}

// partner is left empty, and items has two entries while UseItem asks for index 3. Ping is queued
// after both failing calls, so a count of 1 proves that an error in one delayed call does not stop
// the next.
TEST_F(Objects, EmptyReferenceOrShortListStopsOnlyThatCallbackAndNamesTheField) {
    auto& r = world.create("Panel").addComponent<Recorder>();
    r.items = {Ref<GameObject>(), Ref<GameObject>()};
    r.invoke("UsePartner", 0);
    r.invoke("UseItem", 0);
    r.invoke("Ping", 0);
    world.frames(2);
    EXPECT_TRUE(
        world.logged("scene-building error in Recorder.UsePartner on \"Panel\": \"partner\" is empty"));
    EXPECT_TRUE(
        world.logged("Recorder.UseItem on \"Panel\": index 3 is past the end of \"items\" (length 2)"));
    EXPECT_EQ(r.count, 1) << "the frame went on";
}

TEST_F(Objects, ActiveInHierarchyFollowsParents) {
    auto& p = world.create("P");
    auto& c = world.create("C", &p.transform());
    p.setActive(false);
    EXPECT_TRUE(c.activeSelf());
    EXPECT_FALSE(c.activeInHierarchy());
    c.transform().setParent(nullptr);
    EXPECT_TRUE(c.activeInHierarchy());
    // P moves under an active parent but its own flag is still off, so it stays inactive.
    p.transform().setParent(&c.transform());
    EXPECT_FALSE(p.activeInHierarchy());
    // P is C's child by now, so this would close a loop. The call leaves C at the root and logs
    // the reason.
    c.transform().setParent(&p.transform());  // a cycle is refused
    EXPECT_EQ(c.transform().parent(), nullptr);
    EXPECT_TRUE(world.logged("own descendant"));
}

TEST_F(Objects, TransformHierarchyConvertsBothWays) {
    auto& p = world.create("P");
    p.transform().setPosition({10, 0, 0});
    p.transform().setRotation(Quaternion::euler(0, 90, 0));
    p.transform().setLocalScale({2, 2, 2});
    auto& c = world.create("C", &p.transform());
    c.transform().setLocalPosition({0, 0, 1});
    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned 90 degrees about y to (2, 0, 0) and
    // moved by 10 to (12, 0, 0). The inverse must give z = 1 again, with the scale divided out.
    Vector3 w = c.transform().position();
    EXPECT_NEAR(w.x, 12, 1e-5);
    EXPECT_NEAR(w.z, 0, 1e-5);
    Vector3 back = p.transform().inverseTransformPoint(w);
    EXPECT_NEAR(back.z, 1, 1e-5);
    EXPECT_NEAR(c.transform().forward().x, 1, 1e-5);
    c.transform().setParent(nullptr);  // keeps its world pose
    EXPECT_NEAR(c.transform().position().x, 12, 1e-5);
    // C's own scale was 1. To look the same without its parent, it has to take over the parent's
    // 2.
    EXPECT_NEAR(c.transform().localScale().x, 2, 1e-5);
    // A quarter turn about the world's z axis carries up from (0, 1, 0) to (-1, 0, 0).
    c.transform().rotate({0, 0, 90}, Space::World);
    EXPECT_NEAR(c.transform().up().x, -1, 1e-5);
}

// Compares one combined call with two separate ones, at the root and under a parent that is moved,
// turned and scaled, where world and local values differ. The results must be exactly equal, not
// just close.
TEST_F(Objects, PositionAndRotationTogetherLandWhereTheTwoSettersDoAndMarkOnce) {
    auto& p = world.create("P");
    p.transform().setPosition({10, 0, 0});
    p.transform().setRotation(Quaternion::euler(0, 90, 0));
    p.transform().setLocalScale({2, 2, 2});
    // The cast gives both list entries the type Transform*. A bare nullptr would keep the list's
    // element type from being deduced.
    for (Transform* parent : {static_cast<Transform*>(nullptr), &p.transform()}) {
        auto& apart = world.create("Apart", parent);
        auto& together = world.create("Together", parent);
        const Vector3 at{3, 1, -2};
        const Quaternion facing = Quaternion::euler(10, 30, 0);
        apart.transform().setPosition(at);
        apart.transform().setRotation(facing);
        // Read after creation and parenting, so the difference of 1 counts the combined call
        // alone.
        const std::uint64_t before = together.transform().version();
        together.transform().setPositionAndRotation(at, facing);
        const char* where = parent ? "under a parent" : "at the root";
        EXPECT_EQ(together.transform().version(), before + 1) << where;
        EXPECT_EQ(together.transform().localPosition(), apart.transform().localPosition()) << where;
        EXPECT_EQ(together.transform().localRotation(), apart.transform().localRotation()) << where;
    }
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// One bad write and the word its log line must use after "non-finite ". The lambdas capture
// nothing, which is what lets them convert to a plain function pointer.
struct NonFiniteWrite {
    const char* what;
    void (*write)(Transform&);
};

// Each row spoils a single number, so the other parts of the value are fine and the refusal must
// come from that one. The row pairing a zero position with an infinite rotation also shows that a
// combined call is refused whole: y must stay 2 and not become 0.
const NonFiniteWrite kNonFiniteWrites[] = {
    {"position", [](Transform& t) { t.setLocalPosition(Vector3(kNan, 0, 0)); }},
    {"position", [](Transform& t) { t.setPosition(Vector3(0, -kInf, 0)); }},
    {"position", [](Transform& t) { t.translate(Vector3(0, 0, kInf)); }},
    {"position", [](Transform& t) { t.setPositionAndRotation(Vector3(kNan, 0, 0), Quaternion::identity()); }},
    {"rotation", [](Transform& t) { t.setLocalRotation(Quaternion(kNan, 0, 0, 1)); }},
    {"rotation",
     [](Transform& t) { t.setLocalPositionAndRotation(Vector3::zero(), Quaternion(0, kInf, 0, 1)); }},
    {"rotation", [](Transform& t) { t.rotate(Vector3(0, kNan, 0)); }},
    {"scale", [](Transform& t) { t.setLocalScale(Vector3(1, 1, kNan)); }},
};

TEST_F(Objects, TransformRefusesNonFiniteValuesWithOneLineNamingTheObject) {
    auto& parent = world.create("Town");
    auto& car = world.create("Car", &parent.transform());
    Transform& t = car.transform();
    for (const NonFiniteWrite& c : kNonFiniteWrites) {
        SCOPED_TRACE(c.what);
        // Puts a known good pose back for each row. Several rows report a position on this same
        // object, and each must log its line anew after these valid writes and the cleared log.
        t.setLocalPositionAndRotation({1, 2, 3}, Quaternion::euler(0, 90, 0));
        t.setLocalScale({2, 2, 2});
        world.clearLog();
        c.write(t);
        c.write(t);  // a body gone wrong writes every step: still one line
        EXPECT_TRUE(t.position().isFinite() && t.rotation().isFinite() && t.lossyScale().isFinite());
        EXPECT_NEAR(t.position().y, 2, 1e-5);
        EXPECT_NEAR(t.localScale().x, 2, 1e-5);
        // ASSERT and not EXPECT, because the next checks read entry 0 and an empty log has none.
        ASSERT_EQ(world.logLines().size(), 1u);
        EXPECT_NE(world.logLines()[0].find(std::string("non-finite ") + c.what), std::string::npos);
        EXPECT_NE(world.logLines()[0].find("\"Town/Car\" refused"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine::testing
