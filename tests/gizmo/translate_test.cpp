// The translate state: its pick table with the strict bounds at 0, the highlight it draws, the drag along
// the free coordinates in local and global mode, and the arrows and squares it draws.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gizmo_fixture.hpp"

namespace gizmo::test {
namespace {

// Tests the translate state in two ways: by writing hit points into the gizmo's fields and
// stepping the drawing, and, in the last test, by moving the pointer through whole frames. A step
// with the button up picks a handle and fixes the grab point; a step with it held moves the target
// by the offset from there, keeping only the coordinates that handle leaves free. Selecting
// already puts the gizmo in this state, so the setup needs no further call. Tests that run several
// cases end or clear each one with a step that has nothing under the pointer.
class Translate : public GizmoRig {
protected:
    void SetUp() override {
        startAndSelect();
        gizmo.SetSpread = 2;  // makes the fixed band 0.1 and the scaled band 0.2 differ
        farAway();
    }
};

// All three hits are given, because the order in which the planes are searched matters when more
// than one would pick a handle. `highlightedBatch` is -1 when nothing may light up.
struct PickCase {
    Vector3 hitX, hitY, hitZ;
    M expected;
    int highlightedBatch;  // of the nine the drawing emits: arrows X, Y, Z at 0, 2, 4; squares YZ, XZ, XY at
                           // 6-8
};

TEST_F(Translate, PicksTheFirstHandleOfTheTableUnderThePointer) {
    const Vector3 off{-5, -5, -5};
    // With a spread of 2 the squares reach to 0.6 and the arrows to 2.0, both inclusive, while the
    // lower bound 0 and the band beside an arrow are exclusive. The band is 0.1 on hitX and hitY
    // but 0.2 on hitZ, so 0.15 beside the arrow misses on hitY and picks on hitZ, and 0.25 misses
    // there too. X2, Y2 and Z2 light up the same arrows as X, Y and Z.
    const PickCase cases[] = {
        {{0.3f, 0, 0.3f}, off, off, M::XZ, 7},
        {{0.6f, 0, 0.6f}, off, off, M::XZ, 7},  // 0.3 x SS is inside
        {{0.61f, 0, 0.05f}, off, off, M::X, 0},
        {{2.0f, 0, 0.099f}, off, off, M::X, 0},  // SS is inside
        {{2.01f, 0, 0}, off, off, M::NONE, -1},
        {{1.0f, 0, 0.1f}, off, off, M::NONE, -1},  // the band is strict
        {{0.05f, 0, 1.0f}, off, off, M::Z, 4},
        {{0.1f, 0, 1.0f}, off, off, M::NONE, -1},
        {{-0.5f, 0, 0.01f}, off, off, M::NONE, -1},      // only the positive half
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, M::NONE, -1},  // the origin: strict at 0
        {{0, 0, 0.3f}, off, off, M::Z, 4},               // p.x = 0 is no square, but is on the Z arrow
        {off, {0.2f, 0.2f, 0}, off, M::XY, 8},
        {off, {1.0f, 0.05f, 0}, off, M::X2, 0},
        {off, {0.05f, 1.0f, 0}, off, M::Y, 2},
        {off, {1.0f, 0.15f, 0}, off, M::NONE, -1},  // hitY keeps the fixed band
        {off, off, {0, 0.3f, 0.3f}, M::YZ, 6},
        {off, off, {0, 0.15f, 1.0f}, M::Z2, 4},  // hitZ's band is 0.1 x SS
        {off, off, {0, 1.0f, 0.15f}, M::Y2, 2},
        {off, off, {0, 0.25f, 1.0f}, M::NONE, -1},
        {{1.0f, 0, 0.05f}, {0.2f, 0.2f, 0}, {0, 0.3f, 0.3f}, M::X, 0},  // hitX first
        {off, {0.05f, 1.0f, 0}, {0, 0.3f, 0.3f}, M::Y, 2},              // then hitY
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hitX " << c.hitX << " hitY " << c.hitY << " hitZ " << c.hitZ);
        farAway();
        drawStep();
        drawStep();  // nothing hovered at the start of a step: the previous case's highlight is reset
        gizmo.hitX = c.hitX;
        gizmo.hitY = c.hitY;
        gizmo.hitZ = c.hitZ;
        auto batches = drawStep();
        EXPECT_EQ(gizmo.SelectedType, c.expected);
        ASSERT_EQ(batches.size(), 9u);
        for (int b = 0; b < 9; ++b) {
            const Color drawn = batches[static_cast<std::size_t>(b)].colors.front();
            // Red and green full with no blue is the highlight; none of the plain red, green and
            // blue handle colours matches it. Alpha is left out of the comparison.
            const bool highlighted = drawn.r == 1 && drawn.g == 1 && drawn.b == 0;
            // An arrow is two batches, its line and its head, and a square is one. Arrow 2
            // therefore lights up 2 and 3, while square 7 lights up 7 alone; without `b < 6` batch
            // 8 would be expected as well.
            const bool expected = c.highlightedBatch >= 0 &&
                                  (b == c.highlightedBatch || (b == c.highlightedBatch + 1 && b < 6));
            EXPECT_EQ(highlighted, expected) << b;
        }
        EXPECT_EQ(target.transform().position(), Vector3::zero()) << "hovering does not move the target";
    }
}

TEST_F(Translate, DrawsThreeArrowsAndThreeSquaresInGizmoSpace) {
    target.transform().setPosition({1, 2, 3});
    target.transform().setLocalRotation(Quaternion::euler(0, 90, 0));
    // In local mode a single step after the target moved already draws it in the new place, unlike
    // global mode.
    auto batches = drawStep();
    ASSERT_EQ(batches.size(), 9u);
    const Matrix4x4 m = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(0, 90, 0), Vector3::one());
    EXPECT_TRUE(gizmo.rotationMatrix == m);
    const engine::PrimitiveKind kinds[9] = {
        engine::PrimitiveKind::Lines,     engine::PrimitiveKind::Triangles, engine::PrimitiveKind::Lines,
        engine::PrimitiveKind::Triangles, engine::PrimitiveKind::Lines,     engine::PrimitiveKind::Triangles,
        engine::PrimitiveKind::Quads,     engine::PrimitiveKind::Quads,     engine::PrimitiveKind::Quads};
    const Color colors[9] = {
        kRed, kRed, kGreen, kGreen, kBlue, kBlue, {1, 0, 0, 0.15f}, {0, 1, 0, 0.15f}, {0, 0, 1, 0.15f}};
    const Vector3 lineEnds[3] = {{2, 0, 0}, {0, 2, 0}, {0, 0, 2}};
    for (std::size_t b = 0; b < 9; ++b) {
        EXPECT_EQ(batches[b].kind, kinds[b]) << b;
        EXPECT_TRUE(near(batches[b].colors.front(), colors[b])) << b;
        EXPECT_EQ(batches[b].material, gizmo.lineMaterial);
    }
    // The line of axis a is batch 2a and its head 2a + 1. The line ends at the spread, 2 along its
    // axis, before the matrix is applied.
    for (std::size_t a = 0; a < 3; ++a) {
        EXPECT_TRUE(near(batches[2 * a].vertices[1], m.multiplyPoint3x4(lineEnds[a])));
        EXPECT_EQ(batches[2 * a + 1].vertices.size(), 93u);
    }
    // The YZ square spans forward then up, 0.3 x SS on a side.
    EXPECT_TRUE(near(batches[6].vertices[1], m.multiplyPoint3x4({0, 0, 0.6f})));
    EXPECT_TRUE(near(batches[6].vertices[3], m.multiplyPoint3x4({0, 0.6f, 0.6f})));
}

// In global mode a step draws first with the matrix it finds and refreshes it for the next one.
// The move to x = 3 therefore shows up only in the second step, where the arrow runs from 3 to 3 +
// 2 = 5.
TEST_F(Translate, GlobalModeDrawsWithTheMatrixOfThePreviousRefresh) {
    gizmo.GlobalLocation = true;
    gizmo.setTransform();
    target.transform().setLocalRotation(Quaternion::euler(0, 45, 0));
    drawStep();
    target.transform().setPosition({3, 0, 0});
    auto lagging = drawStep();
    EXPECT_TRUE(near(lagging[0].vertices[0], {0, 0, 0}));
    auto current = drawStep();
    EXPECT_TRUE(near(current[0].vertices[0], {3, 0, 0}));
    EXPECT_TRUE(near(current[0].vertices[1], {5, 0, 0})) << "world-aligned whatever the target's rotation";
}

TEST_F(Translate, DragsAlongTheOwnAxisInLocalModeAndTheWorldAxisInGlobalMode) {
    const Quaternion turned = Quaternion::euler(0, 30, 0);
    for (bool global : {false, true}) {
        SCOPED_TRACE(global ? "global" : "local");
        gizmo.GlobalLocation = global;
        // The previous pass has moved the target, so each mode starts again from the origin with
        // the same rotation.
        target.transform().setPosition({});
        target.transform().setLocalRotation(turned);
        input(false, true);
        gizmo.hitX = {1.0f, 0, 0.02f};
        drawStep();
        ASSERT_EQ(gizmo.SelectedType, M::X);

        input(true, true);
        // Only x may count: 1.3 - 1.0 = 0.3 along the arrow. The changes in y and z are there to
        // be ignored.
        gizmo.hitX = {1.3f, 0.4f, 0.07f};
        drawStep();
        const Vector3 along = global ? Vector3{0.3f, 0, 0} : turned * Vector3{0.3f, 0, 0};
        EXPECT_TRUE(near(target.transform().position(), along)) << "only the x offset from the grab point";

        input(true, false);
        gizmo.hitX = {1.5f, 0, 0};
        drawStep();
        EXPECT_TRUE(near(target.transform().position(), along)) << "an arrow moves only when the mouse moves";

        input(false, false);
        farAway();
        drawStep();
        EXPECT_EQ(gizmo.SelectedType, M::NONE) << "the release ends the drag";
    }
}

// `hit` is a pointer to a data member, so one loop can write whichever of the three hit fields a
// case needs.
struct StillMouseCase {
    M handle;
    Vector3 StatePatternGizmo::*hit;
    Vector3 from, to;
    Vector3 moved;  // by one step with the mouse still
};

TEST_F(Translate, OnlyTheXYAndYZSquaresFollowThePointerWithoutMouseMotion) {
    using G = StatePatternGizmo;
    // The pointer also strays off the plane, to show that the fixed coordinate is dropped: on XY,
    // 0.2 - 0.1 = 0.1 and 0.35 - 0.1 = 0.25 are applied and z = 0.5 is not. XZ and the X arrow
    // expect no movement, as they wait for the mouse to move. The offsets can be compared with
    // world positions because the target is not turned here.
    const StillMouseCase cases[] = {
        {M::XZ, &G::hitX, {0.1f, 0, 0.1f}, {0.2f, 0.35f, 0.5f}, {}},
        {M::X, &G::hitX, {1.0f, 0, 0.02f}, {1.4f, 0, 0.02f}, {}},
        {M::XY, &G::hitY, {0.1f, 0.1f, 0}, {0.2f, 0.35f, 0.5f}, {0.1f, 0.25f, 0}},
        {M::YZ, &G::hitZ, {0, 0.1f, 0.1f}, {0.5f, 0.2f, 0.35f}, {0, 0.1f, 0.25f}},
    };
    for (const StillMouseCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.handle));
        target.transform().setPosition({});
        input(false, true);
        farAway();
        // `.` binds tighter than `.*`, so this reads as gizmo.*(c.hit).
        gizmo.*c.hit = c.from;
        drawStep();
        ASSERT_EQ(gizmo.SelectedType, c.handle);
        // The button goes down with the mouse still, and only the hit point changes, so any
        // movement comes from the handle following the point by itself.
        input(true, false);
        gizmo.*c.hit = c.to;
        drawStep();
        EXPECT_TRUE(near(target.transform().position(), c.moved));
        input(false, false);
        farAway();
        drawStep();
    }
}

TEST_F(Translate, ThePointerDragsTheTargetThroughWholeFrames) {
    target.transform().setLocalRotation(Quaternion::euler(0, 30, 0));
    world.frames(1);  // the drawing aligns gizmo space with the target
    pointAt(worldOf({0.5f, 0, 0.02f}));
    world.frames(1);
    ASSERT_EQ(gizmo.SelectedType, M::X);
    EXPECT_TRUE(near(lastFrameBatches()[0].colors[0], kSelected));

    button(0, true);
    // The point is worked out before the frame that moves the target. It lies 0.9 - 0.5 = 0.4 from
    // the grab, along the target's own right axis, which is turned by 30 degrees.
    pointAt(worldOf({0.9f, 0, 0.02f}));
    world.frames(1);
    EXPECT_TRUE(near(target.transform().position(), target.transform().right() * 0.4f, 1e-3f));
    // Further frames with the same pointer must not add the 0.4 again.
    world.frames(3);
    EXPECT_TRUE(near(target.transform().position(), target.transform().right() * 0.4f, 1e-3f))
        << "a still pointer holds the target";
}

}  // namespace
}  // namespace gizmo::test
