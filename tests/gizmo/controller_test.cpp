// The controller: its defaults and registered names, the key bindings with the shared arrow repeat, the
// handle size over distance, the planes and which hit point each state takes from which plane, the scale a
// right click restores, and what it does with a target that cannot be inverted or no longer exists.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/type_registry.hpp"
#include "gizmo_fixture.hpp"

namespace gizmo::test {
namespace {

using engine::Plane;

class Controller : public GizmoRig {
protected:
    // The second frame, with the key up, lets the next press of the same key count as a new one.
    void press(KeyCode k) {
        key(k, true);
        world.frames(1);
        key(k, false);
        world.frames(1);
    }
    engine::Transform& t() { return target.transform(); }
};

TEST_F(Controller, StartsWithItsDefaultsOnItsOwnObject) {
    // Changes the scale after the controller exists but before its first frame. CurrentScale must
    // still be one below, which shows that it is read at creation and not at the first update.
    cameraObject.transform().setLocalScale({2, 3, 4});
    EXPECT_EQ(gizmo.Item, &cameraObject);
    EXPECT_EQ(gizmo._Draw._Cam, &camera);
    world.frames(1);
    EXPECT_FLOAT_EQ(gizmo.Spread, 0.5f);
    EXPECT_FLOAT_EQ(gizmo.Sencsitivity, 1);
    EXPECT_EQ(gizmo.RotationSpeed, 40);
    EXPECT_TRUE(gizmo.NeedContactToTurn);
    EXPECT_FALSE(gizmo.FullcircleGizmo);
    EXPECT_EQ(gizmo.SelectedColor, kSelected);
    EXPECT_FALSE(gizmo.GlobalLocation);
    EXPECT_FLOAT_EQ(gizmo.MovementUnit, 1);
    EXPECT_FLOAT_EQ(gizmo.RotationUnit, 25);
    EXPECT_FLOAT_EQ(gizmo.ScaleUnit, 1);
    EXPECT_FLOAT_EQ(gizmo.ScaleMultiplier, 1);
    EXPECT_EQ(gizmo.TransformationOption, KeyCode::Alpha1);
    EXPECT_EQ(gizmo.RotationOption, KeyCode::Alpha2);
    EXPECT_EQ(gizmo.ScaleOption, KeyCode::Alpha3);
    EXPECT_EQ(gizmo.ToggleContactToTurn, KeyCode::Q);
    EXPECT_EQ(gizmo.ToggleFullCirlce, KeyCode::C);
    EXPECT_EQ(gizmo.matScal, Vector3::one());
    EXPECT_EQ(gizmo.SelectedType, M::NONE);
    EXPECT_FALSE(gizmo.ObjectSelected);
    EXPECT_EQ(gizmo.CurrentScale, Vector3::one()) << "the object's scale when the controller was created";
    EXPECT_EQ(gizmo.currentState, &gizmo.transformAction);
    EXPECT_EQ(gizmo.transformAction.Item, &cameraObject);
    EXPECT_EQ(gizmo._Draw.selX, kRed);
    ASSERT_NE(gizmo.lineMaterial, nullptr);
    EXPECT_EQ(gizmo.lineMaterial->shader()->name(), "Custom/GizmoShader");
    EXPECT_FLOAT_EQ(gizmo.arrowTimer(), 0.3f);
    EXPECT_TRUE(lastFrameBatches().empty()) << "nothing is drawn while nothing is selected";
}

// The lookups go by exact string, odd spellings such as "Sencsitivity" and "ToggleFullCirlce"
// included. Correcting a registered name would break whatever binds to it.
TEST_F(Controller, RegistersTheNamesScenesBindTo) {
    const auto* type = engine::TypeRegistry::instance().find("StatePatternGizmo");
    ASSERT_NE(type, nullptr);
    for (const char* field :
         {"Spread", "Sencsitivity", "RotationSpeed", "NeedContactToTurn", "FullcircleGizmo", "SelectedColor",
          "GlobalLocation", "MovementUnit", "RotationUnit", "ScaleUnit", "ScaleMultiplier",
          "TransformationOption", "RotationOption", "ScaleOption", "ToggleContactToTurn", "ToggleFullCirlce",
          "matScal"})
        EXPECT_NE(type->findField(field), nullptr) << field;
    for (const char* method : {"setTransform", "setRotation", "setScale"})
        EXPECT_NE(type->findMethod(method), nullptr) << method;
}

// One arrow press in one state, with the whole transform expected afterwards, so a key that also
// changed another part would fail. An empty vector means no movement or no turn.
struct ArrowCase {
    const char* state;
    KeyCode arrow;
    Vector3 position;  // expected after one press, from the origin
    Vector3 euler;     // expected local turn, applied to the starting rotation
    Vector3 scale;
};

TEST_F(Controller, ArrowKeysStepPositionOnWorldAxesRotationOnOwnAxesAndScale) {
    startAndSelect();
    // The starting turn makes the target's own axes differ from the world's; with no rotation the
    // two could not be told apart.
    const Quaternion start = Quaternion::euler(0, 30, 0);
    const ArrowCase cases[] = {
        {"translate", KeyCode::Right, {2, 0, 0}, {}, {1, 1, 1}},
        {"translate", KeyCode::Left, {-2, 0, 0}, {}, {1, 1, 1}},
        {"translate", KeyCode::Up, {0, 0, 2}, {}, {1, 1, 1}},
        {"translate", KeyCode::Down, {0, 0, -2}, {}, {1, 1, 1}},
        {"rotate", KeyCode::Right, {}, {0, -25, 0}, {1, 1, 1}},
        {"rotate", KeyCode::Left, {}, {0, 25, 0}, {1, 1, 1}},
        {"rotate", KeyCode::Up, {}, {-25, 0, 0}, {1, 1, 1}},
        {"rotate", KeyCode::Down, {}, {25, 0, 0}, {1, 1, 1}},
        {"scale", KeyCode::Right, {}, {}, {1.5f, 1, 1}},
        {"scale", KeyCode::Left, {}, {}, {0.5f, 1, 1}},
        {"scale", KeyCode::Up, {}, {}, {1, 1.5f, 1}},
        {"scale", KeyCode::Down, {}, {}, {1, 0.5f, 1}},
    };
    // Units other than the defaults show that the steps are read from the fields. RotationUnit
    // keeps its 25 degrees, the angle in the rotate cases.
    gizmo.MovementUnit = 2;
    gizmo.ScaleUnit = 0.5f;
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::string(engine::keyName(c.arrow)));
        std::string state = c.state;
        if (state == "translate") gizmo.setTransform();
        if (state == "rotate") gizmo.setRotation();
        if (state == "scale") gizmo.setScale();
        // Each case starts from the same transform, so steps do not add up from one case to the
        // next.
        t().setPosition({});
        t().setLocalRotation(start);
        t().setLocalScale(Vector3::one());
        press(c.arrow);
        EXPECT_TRUE(near(t().position(), c.position)) << "world axes even for a turned target in local mode";
        // Multiplying the step on the right of the starting rotation turns about the target's own
        // axes. The comparison is by angle, since a quaternion and its negative are the same
        // rotation.
        EXPECT_LT(Quaternion::angle(t().localRotation(), start * Quaternion::euler(c.euler)), 0.01f);
        EXPECT_TRUE(near(t().localScale(), c.scale));
    }
}

// The arrows share one countdown of 0.3 s. A press steps at once without touching it, and it runs
// only while an arrow is held.
TEST_F(Controller, HeldArrowsRepeatOnOneSharedTimer) {
    startAndSelect();
    key(KeyCode::Right, true);
    world.frames(1);
    EXPECT_FLOAT_EQ(t().position().x, 1) << "one step at once";
    // In one second the timer runs out at about 0.3, 0.6 and 0.9 s, so three repeats join the
    // first step: 1 + 3 = 4.
    world.advance(1.0);
    EXPECT_FLOAT_EQ(t().position().x, 4) << "then one each time the timer passes 0.3 s";

    key(KeyCode::Up, true);
    float before = t().position().x;
    world.frames(1);
    float afterPress = t().position().z;
    EXPECT_FLOAT_EQ(afterPress, 1);
    world.advance(1.0);
    // A repeat may fall on either axis, so the movements on x and z are added; the 0.5 rounds the
    // sum before the cast. With both keys running the timer down, a repeat comes about every 0.15
    // s, and 1 / 0.15 is about 6.7, hence six or seven.
    int repeats = static_cast<int>(t().position().x - before + t().position().z - afterPress + 0.5f);
    EXPECT_GE(repeats, 6) << "two held keys run the timer down twice as fast";
    EXPECT_LE(repeats, 7);

    // Neither releasing nor pressing resets the timer: run it nearly down, let go, press again.
    key(KeyCode::Up, false);
    key(KeyCode::Right, false);
    world.frames(1);
    // The key has to be held here, because the loop below waits for a timer that stands still
    // while no arrow is down.
    key(KeyCode::Right, true);
    while (gizmo.arrowTimer() > 0.06f) world.frames(1);
    key(KeyCode::Right, false);
    const float runDown = gizmo.arrowTimer();
    // Ten frames without a key must leave the timer exactly where it stopped.
    world.frames(10);
    EXPECT_FLOAT_EQ(gizmo.arrowTimer(), runDown);
    key(KeyCode::Right, true);
    before = t().position().x;
    // The press steps at once, and what was left of the countdown, at most 0.06 s, then runs out
    // within these frames. Had the press started a fresh 0.3 s, only the first step would appear.
    world.frames(5);
    EXPECT_FLOAT_EQ(t().position().x, before + 2) << "the step of the press and a repeat three frames later";
}

// Arrow steps must be stored in CurrentScale as a left release does with a drag. Otherwise the
// right click at the end would put the scale back to one.
TEST_F(Controller, HeldArrowsInTheScaleStateRepeatAndBecomeTheScaleARightClickRestores) {
    startAndSelect();
    gizmo.setScale();
    key(KeyCode::Right, true);
    world.advance(1.0);
    EXPECT_FLOAT_EQ(t().localScale().x, 5) << "one step at once, three repeats";
    key(KeyCode::Right, false);
    world.frames(1);
    EXPECT_EQ(gizmo.CurrentScale, t().localScale());
    button(1, true);
    world.frames(1);
    EXPECT_FLOAT_EQ(t().localScale().x, 5) << "a right click does not take the arrow steps back";
}

TEST_F(Controller, ControlFlipsTheModeAndAlignsBothMatricesWithTheCamera) {
    startAndSelect();
    t().setPosition({1, 2, 3});
    // A value unlike the start value of 1, so that keeping it and resetting it can be told apart.
    gizmo.Sencsitivity = 5;
    key(KeyCode::RightControl, true);
    // The update is called by hand because a whole frame would also draw, and drawing rebuilds
    // rotationMatrix before it could be compared.
    sample();
    gizmo.lateUpdate();
    EXPECT_TRUE(gizmo.GlobalLocation);
    EXPECT_FLOAT_EQ(gizmo.Sencsitivity, 5) << "kept in a frame a Control key went down";
    // Both matrices take the target's position and the camera's rotation, with no scale.
    const Matrix4x4 expected = Matrix4x4::trs({1, 2, 3}, cameraObject.transform().rotation(), Vector3::one());
    EXPECT_TRUE(gizmo.locklocalToWorldMatrix == expected);
    EXPECT_TRUE(gizmo.rotationMatrix == expected);

    // The global translate drawing draws with it once, then rebuilds it world-aligned for the target.
    auto batches = drawStep();
    // This vertex is the point SetSpread along x in gizmo space, so its world position shows which
    // matrix the drawing used.
    EXPECT_TRUE(near(batches[0].vertices[1], expected.multiplyPoint3x4({gizmo.SetSpread, 0, 0})));
    EXPECT_TRUE(gizmo.rotationMatrix == Matrix4x4::trs({1, 2, 3}, {}, Vector3::one()));

    // The key is still held but no longer newly pressed, so this counts as an ordinary frame: the
    // mode stays and the sensitivity returns to 1.
    sample();
    gizmo.lateUpdate();
    EXPECT_FLOAT_EQ(gizmo.Sencsitivity, 1) << "reset to the start value in every other frame";
    key(KeyCode::RightControl, false);
    // The left key flips the same mode as the right one, here back to local.
    key(KeyCode::LeftControl, true);
    world.frames(1);
    EXPECT_FALSE(gizmo.GlobalLocation);
}

TEST_F(Controller, OptionKeysSwitchStateAndRotateOnlyKeysActOnlyInTheRotateState) {
    startAndSelect();
    // The controller is still in the translate state, so neither key may change its flag; the same
    // two presses do so after the switch to rotation.
    press(KeyCode::Q);
    press(KeyCode::C);
    EXPECT_TRUE(gizmo.NeedContactToTurn);
    EXPECT_FALSE(gizmo.FullcircleGizmo);

    press(KeyCode::Alpha2);
    EXPECT_EQ(gizmo.currentState, &gizmo.rotateAction);
    EXPECT_EQ(gizmo.rotateAction.Item, &target);
    press(KeyCode::Q);
    press(KeyCode::C);
    EXPECT_FALSE(gizmo.NeedContactToTurn);
    EXPECT_TRUE(gizmo.FullcircleGizmo);
    EXPECT_TRUE(gizmo._Draw.FullcircleGizmo) << "copied every frame";

    // Three option keys go down in the same frame. The scale state can win only if its switch runs
    // last, so reordering the key checks would change the result.
    for (KeyCode k : {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3}) key(k, true);
    world.frames(1);
    EXPECT_EQ(gizmo.currentState, &gizmo.scaleAction) << "all three switches run, the last one wins";

    // SecondAction follows Shift while it is held; it is not a toggle.
    key(KeyCode::LeftShift, true);
    world.frames(1);
    EXPECT_TRUE(gizmo.SecondAction);
    key(KeyCode::LeftShift, false);
    world.frames(1);
    EXPECT_FALSE(gizmo.SecondAction);
}

TEST_F(Controller, HandleSizeFollowsTheCameraDistanceBetweenSpreadAndTwiceSpread) {
    startAndSelect();
    struct Case {
        float distance, spread;
    };
    for (Case c : {Case{3, 0.5f}, Case{5, 0.5f}, Case{7, 0.7f}, Case{10, 1.0f}, Case{25, 1.0f}}) {
        cameraObject.transform().setPosition({0, 0, -c.distance});
        world.frames(1);
        EXPECT_NEAR(gizmo.SetSpread, c.spread, 1e-5f) << c.distance;
        EXPECT_NEAR(gizmo.distanceMovement, c.distance / 2, 1e-4f) << c.distance;
    }
}

TEST_F(Controller, PlanesFollowTheModeWithTheTiltedYZNormalInGlobalMode) {
    startAndSelect();
    t().setPosition({1, 2, 3});
    // A turn about all three axes keeps the local normals from matching the world's by chance.
    t().setRotation(Quaternion::euler(20, 40, 10));
    world.frames(1);
    EXPECT_TRUE(near(gizmo.plane(0).normal, t().up()));
    EXPECT_TRUE(near(gizmo.plane(1).normal, t().forward()));
    EXPECT_TRUE(near(gizmo.plane(2).normal, t().right()));

    gizmo.GlobalLocation = true;
    world.frames(1);
    EXPECT_TRUE(near(gizmo.plane(0).normal, {0, 1, 0}));
    EXPECT_TRUE(near(gizmo.plane(1).normal, {0, 0, 1}));
    // The third global normal leans towards y, about (0.98, 0.20, 0) at unit length, and is not
    // the plain x axis.
    EXPECT_TRUE(near(gizmo.plane(2).normal, Vector3(1, 0.2f, 0).normalized()));
    // Whatever their normals, the planes have to pass through the target's position, so its
    // distance to each is zero.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(gizmo.plane(i).getDistanceToPoint({1, 2, 3}), 0, 1e-5f);
}

TEST_F(Controller, EachStateTakesItsHitPointsFromItsOwnPlanes) {
    startAndSelect();
    t().setPosition({0.5f, 0.2f, 0.1f});
    t().setRotation(Quaternion::euler(10, 25, 5));
    pointAt({0.9f, 0.6f, -0.3f});
    struct Case {
        const char* state;
        // Indices 0, 1 and 2 stand for x, y and z in gizmo space. In the translate and scale
        // states hitX lies where y is 0, hitY where z is 0 and hitZ where x is 0. In the rotate
        // state each point lies on the plane across its own axis, so hitX has x = 0.
        int zeroOfX, zeroOfY, zeroOfZ;  // the coordinate of each hit point that lies on its plane
    };
    for (Case c : {Case{"translate", 1, 2, 0}, Case{"scale", 1, 2, 0}, Case{"rotate", 0, 1, 2}}) {
        SCOPED_TRACE(c.state);
        std::string state = c.state;
        if (state == "translate") gizmo.setTransform();
        if (state == "scale") gizmo.setScale();
        if (state == "rotate") gizmo.setRotation();
        world.frames(2);  // the scale state aligns gizmo space with the target at its first drawing
        EXPECT_NEAR(gizmo.hitX[c.zeroOfX], 0, 1e-4f);
        EXPECT_NEAR(gizmo.hitY[c.zeroOfY], 0, 1e-4f);
        EXPECT_NEAR(gizmo.hitZ[c.zeroOfZ], 0, 1e-4f);
        // Guards against a hit point left at zero, which would pass the three checks above without
        // any plane being hit.
        EXPECT_GT(gizmo.hitX.magnitude(), 0.01f);
    }
    // The rotate state's radial distances: scaled by distanceMovement and SetSpread over 3.
    const float scale = gizmo.distanceMovement * gizmo.SetSpread / 3;
    world.frames(1);
    // In the rotate state hitX has no x part, so its distance from the centre comes from y and z
    // alone; for hitZ it comes from x and y.
    EXPECT_NEAR(gizmo.rlensX, std::hypot(gizmo.hitX.y, gizmo.hitX.z) * scale, 1e-4f);
    EXPECT_NEAR(gizmo.rlensZ, std::hypot(gizmo.hitZ.x, gizmo.hitZ.y) * scale, 1e-4f);
}

TEST_F(Controller, HitPointsKeepTheirLastValuesWhenGizmoSpaceCannotBeInverted) {
    startAndSelect();
    pointAt({0.3f, 0, -0.2f});
    world.frames(1);
    const Vector3 before[3] = {gizmo.hitX, gizmo.hitY, gizmo.hitZ};
    // A zero scale on x flattens gizmo space, so it has no inverse to carry a world point back
    // through.
    gizmo.matScal = {0, 1, 1};
    gizmo.setTransform();
    // The pointer moves before the next frame; if it stayed put, freshly computed points could
    // equal the old ones and the test would prove nothing.
    pointAt({0.6f, 0.1f, -0.4f});
    world.frames(1);
    const Vector3 after[3] = {gizmo.hitX, gizmo.hitY, gizmo.hitZ};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(after[i], before[i]) << i;

    gizmo.matScal = Vector3::one();
    gizmo.setRotation();
    gizmo.SelectedType = M::RX;
    // The same problem in the matrix a rotation drag uses, this time flattened on y. Here the
    // values need only stay finite, in the hit point, the radial distance and each vertex drawn,
    // since one NaN would spread to the rest.
    gizmo.locklocalToWorldMatrix = Matrix4x4::trs({}, {}, {1, 0, 1});  // the ring being dragged
    pointAt({0.1f, 0.7f, 0.2f});
    world.frames(1);
    EXPECT_TRUE(finite(gizmo.hitX));
    EXPECT_TRUE(std::isfinite(gizmo.rlensX));
    for (const auto& b : lastFrameBatches())
        for (Vector3 v : b.vertices) ASSERT_TRUE(finite(v));
}

TEST_F(Controller, ALeftReleaseRemembersTheScaleAndARightClickRestoresIt) {
    startAndSelect();
    t().setLocalScale({2, 2, 2});
    button(0, true);
    world.frames(1);
    button(0, false);
    world.frames(1);
    EXPECT_EQ(gizmo.CurrentScale, Vector3(2, 2, 2));
    // Set directly, with no left release or arrow key after it, so the remembered scale is still
    // {2, 2, 2} when the right click comes.
    t().setLocalScale({5, 1, 1});
    button(1, true);
    world.frames(1);
    EXPECT_EQ(t().localScale(), Vector3(2, 2, 2));
}

// The arrow keys act on Item whether or not ObjectSelected is set; that flag decides only whether
// the handles are drawn.
TEST_F(Controller, ActsOnItsOwnObjectBeforeASelectionAndOnTheLastTargetAfterADeselection) {
    world.frames(1);
    const Vector3 cameraStart = cameraObject.transform().position();
    press(KeyCode::Right);
    EXPECT_TRUE(near(cameraObject.transform().position(), cameraStart + Vector3{1, 0, 0}));

    gizmo.Item = &target;
    // The state objects hold an Item of their own, so the state is entered again after the
    // controller's Item has changed.
    gizmo.setTransform();
    gizmo.ObjectSelected = false;
    press(KeyCode::Right);
    EXPECT_TRUE(near(t().position(), {1, 0, 0}));
    EXPECT_TRUE(lastFrameBatches().empty());
}

TEST_F(Controller, ADestroyedTargetIsLeftAloneAndNothingIsDrawn) {
    startAndSelect();
    pointAt(worldOf({0.5f, 0, 0.02f}));
    world.frames(2);
    // These two checks make the later ones mean something: a handle was under the pointer and
    // something was drawn before the target went.
    ASSERT_EQ(gizmo.SelectedType, M::X);
    ASSERT_FALSE(lastFrameBatches().empty());

    engine::destroy(target);
    world.frames(1);
    // Only what is logged from here on counts, after the first frame without the target.
    world.clearLog();
    // The arrow would move the target and the right click would restore its scale, so both try to
    // write to the destroyed object.
    key(KeyCode::Right, true);
    button(1, true);
    world.frames(3);
    EXPECT_TRUE(lastFrameBatches().empty());
    EXPECT_EQ(gizmo.SelectedType, M::NONE) << "no handle of a vanished target is under the pointer";
    // The message is built only when the check fails, and then there is at least one line for
    // front() to return.
    EXPECT_TRUE(world.logLines().empty()) << world.logLines().front();
}

}  // namespace
}  // namespace gizmo::test
