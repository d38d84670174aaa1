// The scale state: its hover table with the corner triangles, the 0.1-stepped drag from the scale at the
// grab, ScaleMultiplier (not on the XZ corner), Shift, the double drawing with the button up, and the right
// click that cancels a drag.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gizmo_fixture.hpp"

namespace gizmo::test {
namespace {

// Drives the gizmo's scale state by writing hit points straight into its fields and stepping the
// drawing, then reads the handle picked, the batches drawn and the target's localScale. A drag
// takes two steps: one with the button up, which picks the handle and fixes the grab point, and
// one with it held, which applies the offset. The scale at the grab is remembered in CurrentScale,
// so a test that sets localScale by hand must set CurrentScale too, or a step can put the old
// value back. The last test goes through whole frames and the real pointer path instead.
class Scale : public GizmoRig {
protected:
    void SetUp() override {
        startAndSelect();
        // Comes after the selection, because a newly selected target starts in the translate
        // state.
        gizmo.setScale();
        // A spread other than 1 tells the limits that grow with it from the fixed ones: at 2,
        // hitZ's band is 0.2 while those of hitX and hitY stay at 0.1.
        gizmo.SetSpread = 2;
        farAway();
    }
    // The conditional yields the field itself, so the assignment writes into the gizmo. 0 is the
    // hit on the XZ plane, 1 the one on XY, and any other value the one on YZ.
    void setHit(int which, Vector3 p) {
        (which == 0 ? gizmo.hitX : which == 1 ? gizmo.hitY : gizmo.hitZ) = p;
    }
    // Grabs a handle with the button up at `from`, then drags it to `to` with the button held.
    void drag(int which, Vector3 from, Vector3 to, bool moved = true) {
        // The grab step runs with the mouse moving whatever `moved` says; that flag applies to the
        // drag step alone.
        input(false, true);
        farAway();
        setHit(which, from);
        drawStep();
        input(true, moved);
        setHit(which, to);
        drawStep();
    }
    // Ends the drag, then puts the target back to a scale of one. The reset follows the two steps
    // so that nothing they write survives it, and it covers CurrentScale because the next drag
    // starts from that value.
    void release() {
        input(false, false);
        farAway();
        drawStep();
        drawStep();
        target.transform().setLocalScale(Vector3::one());
        gizmo.CurrentScale = Vector3::one();
    }
    Vector3 scale() { return target.transform().localScale(); }
};

struct HoverCase {
    int which;
    Vector3 p;
    M expected;
};

TEST_F(Scale, HoversTheFirstHandleOfTheTableInsideTheCornerTriangles) {
    // With a spread of 2 an axis reaches to 2.0 and a corner triangle to x + z = 0.6. The names
    // ending in 2 are the same axes found through their other plane: X is TX through hitX but TX2
    // through hitY. An offset of 0.15 from the axis misses on hitY, whose band is 0.1, and picks
    // on hitZ, whose band is 0.2.
    const HoverCase cases[] = {
        {0, {0.4f, 0, 0.2f}, M::TXZ},   // on the hypotenuse: x + z = 0.3 x SS
        {0, {0.4f, 0, 0.4f}, M::NONE},  // inside the square, outside the triangle
        {0, {0.4f, 0, 0.1f}, M::TXZ},   {0, {1.0f, 0, 0.05f}, M::TX},  {0, {2.0f, 0, 0.05f}, M::TX},
        {0, {2.1f, 0, 0.05f}, M::NONE},  // the box past SS is not pickable
        {0, {0.05f, 0, 1.0f}, M::TZ},   {0, {0, 0, 0}, M::NONE},       {1, {0.2f, 0.2f, 0}, M::TXY},
        {1, {1.0f, 0.05f, 0}, M::TX2},  {1, {0.05f, 1.0f, 0}, M::TY},  {1, {1.0f, 0.15f, 0}, M::NONE},
        {2, {0, 0.2f, 0.2f}, M::TYZ},   {2, {0, 0.15f, 1.0f}, M::TZ2},  // hitZ's band is 0.1 x SS
        {2, {0, 1.0f, 0.15f}, M::TY2},
    };
    for (const HoverCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "hit " << c.which << " " << c.p);
        // A step with nothing under the pointer drops the handle of the previous case, so each row
        // is judged by its own hit.
        input(false, false);
        farAway();
        drawStep();
        setHit(c.which, c.p);
        auto batches = drawStep();
        EXPECT_EQ(gizmo.SelectedType, c.expected);
        EXPECT_EQ(batches.size(), 18u) << "drawn twice with the button up";
        EXPECT_EQ(scale(), Vector3::one()) << "hovering without motion of the mouse changes nothing";
    }
}

TEST_F(Scale, DrawsOnceWhileTheButtonIsHeldAndFollowsTheTargetsAxesInBothModes) {
    gizmo.GlobalLocation = true;
    target.transform().setPosition({1, 0, 0});
    target.transform().setLocalRotation(Quaternion::euler(0, 90, 0));
    // Called again after the mode and the transform changed, to rebuild the matrix from them. The
    // rotation is left out only until the next drawing step, which takes the target's own axes
    // even in global mode.
    gizmo.setScale();
    EXPECT_TRUE(gizmo.rotationMatrix == Matrix4x4::trs({1, 0, 0}, {}, Vector3::one()))
        << "world-aligned at first";
    // With the button held the handles are drawn once, 9 batches instead of 18: a line and a strip
    // per axis at 0 to 5, then the corner triangles at 6 to 8.
    input(true, false);
    auto batches = drawStep();
    ASSERT_EQ(batches.size(), 9u);
    const Matrix4x4 m = Matrix4x4::trs({1, 0, 0}, Quaternion::euler(0, 90, 0), Vector3::one());
    EXPECT_TRUE(gizmo.rotationMatrix == m);
    const engine::PrimitiveKind strip = engine::PrimitiveKind::TriangleStrip;
    for (std::size_t a = 0; a < 3; ++a) {
        EXPECT_EQ(batches[2 * a].kind, engine::PrimitiveKind::Lines);
        EXPECT_EQ(batches[2 * a + 1].kind, strip);
        EXPECT_EQ(batches[2 * a + 1].vertices.size(), 155u);
    }
    EXPECT_TRUE(near(batches[0].vertices[1], m.multiplyPoint3x4({2, 0, 0})));
    for (std::size_t q = 6; q < 9; ++q) {
        EXPECT_EQ(batches[q].kind, engine::PrimitiveKind::Quads);
        EXPECT_FLOAT_EQ(batches[q].colors.front().a, 0.15f);
        const std::vector<Vector3>& v = batches[q].vertices;
        EXPECT_EQ(batches[q].triangleVertices(), (std::vector<Vector3>{v[0], v[1], v[2]}))
            << "the corner triangle is covered once, so it blends at its own alpha";
    }
    EXPECT_TRUE(near(batches[7].vertices[2], m.multiplyPoint3x4({0, 0, 0.6f})))
        << "XZ triangle: right, forward";
}

// One drag from a scale of one. `multiplier` goes to ScaleMultiplier and `shift` to SecondAction;
// `which` selects the plane as in setHit.
struct DragCase {
    const char* name;
    int which;
    Vector3 from, to;
    float multiplier;
    bool shift;
    Vector3 expected;
};

TEST_F(Scale, DragsSetTheScaleAtTheGrabPlusTheTruncatedOffset) {
    // The offset is cut to 0.1 steps toward zero before the multiplier applies: 0.96 - 0.7 = 0.26
    // becomes 0.2, times 2 is 0.4, so 1.4 (multiplying first would give 0.52 and 1.5). Likewise
    // -0.26 becomes -0.2, not -0.3. A corner adds both offsets: 0.25 and 0.3 give 0.5, which is
    // 1.5 on XZ and, times 2, 2.0 on XY and YZ. The axis offsets avoid exact multiples of 0.1,
    // where float rounding could tip them into the neighbouring step.
    const DragCase cases[] = {
        {"X axis +0.26", 0, {0.7f, 0, 0.05f}, {0.96f, 0, 0.05f}, 1, false, {1.2f, 1, 1}},
        {"X axis +0.21", 0, {0.7f, 0, 0.05f}, {0.91f, 0, 0.05f}, 1, false, {1.2f, 1, 1}},
        {"X axis -0.26", 0, {0.7f, 0, 0.05f}, {0.44f, 0, 0.05f}, 1, false, {0.8f, 1, 1}},
        {"X axis +0.09", 0, {0.7f, 0, 0.05f}, {0.79f, 0, 0.05f}, 1, false, {1, 1, 1}},
        {"X axis, multiplier 2", 0, {0.7f, 0, 0.05f}, {0.96f, 0, 0.05f}, 2, false, {1.4f, 1, 1}},
        {"Z axis on plane XZ", 0, {0.05f, 0, 0.7f}, {0.05f, 0, 1.06f}, 1, false, {1, 1, 1.3f}},
        {"Y axis on plane XY", 1, {0.05f, 0.7f, 0}, {0.05f, 1.06f, 0}, 2, false, {1, 1.6f, 1}},
        {"X axis on plane XY", 1, {0.7f, 0.05f, 0}, {1.06f, 0.05f, 0}, 1, false, {1.3f, 1, 1}},
        {"Z axis on plane YZ", 2, {0, 0.1f, 0.7f}, {0, 0.1f, 1.06f}, 1, false, {1, 1, 1.3f}},
        {"Y axis on plane YZ", 2, {0, 0.7f, 0.1f}, {0, 1.06f, 0.1f}, 1, false, {1, 1.3f, 1}},
        {"XY corner adds the sum to x and y, times 2",
         1,
         {0.1f, 0.1f, 0},
         {0.35f, 0.4f, 0},
         2,
         false,
         {2, 2, 1}},
        {"XZ corner ignores the multiplier", 0, {0.1f, 0, 0.1f}, {0.35f, 0, 0.4f}, 2, false, {1.5f, 1, 1.5f}},
        {"YZ corner", 2, {0, 0.1f, 0.1f}, {0, 0.35f, 0.4f}, 2, false, {1, 2, 2}},
        {"multiplier 0 stops the axes", 0, {0.7f, 0, 0.05f}, {1.16f, 0, 0.05f}, 0, false, {1, 1, 1}},
        {"multiplier 0 stops the XY corner", 1, {0.1f, 0.1f, 0}, {0.35f, 0.4f, 0}, 0, false, {1, 1, 1}},
        {"multiplier 0 leaves the XZ corner",
         0,
         {0.1f, 0, 0.1f},
         {0.35f, 0, 0.4f},
         0,
         false,
         {1.5f, 1, 1.5f}},
        {"Shift: uniform from an axis", 0, {0.7f, 0, 0.05f}, {0.96f, 0, 0.05f}, 2, true, {1.4f, 1.4f, 1.4f}},
        {"Shift: uniform from the XZ corner",
         0,
         {0.1f, 0, 0.1f},
         {0.35f, 0, 0.4f},
         2,
         true,
         {1.5f, 1.5f, 1.5f}},
        {"Shift: uniform from the YZ corner", 2, {0, 0.1f, 0.1f}, {0, 0.35f, 0.4f}, 2, true, {2, 2, 2}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        gizmo.ScaleMultiplier = c.multiplier;
        gizmo.SecondAction = c.shift;
        drag(c.which, c.from, c.to);
        EXPECT_TRUE(near(scale(), c.expected));
        // Repeats the step at the same point: the result is computed from the grab, so a second
        // step must not add the offset again.
        setHit(c.which, c.to);
        drawStep();
        EXPECT_TRUE(near(scale(), c.expected)) << "a drag does not accumulate";
        if (c.shift) {
            // The case's name decides which colours are checked, so a Shift case on a corner must
            // have "corner" in its name. Shift lights up all three handles of the dragged kind,
            // not just the one grabbed.
            const bool corner = std::string(c.name).find("corner") != std::string::npos;
            const DrawAction& d = gizmo._Draw;
            for (Color col : corner ? std::vector<Color>{d.panX, d.panY, d.panZ}
                                    : std::vector<Color>{d.selX, d.selY, d.selZ})
                EXPECT_EQ(col, kSelected);
        }
        release();
    }
}

TEST_F(Scale, AxesNeedMouseMotionButTheXYAndYZCornersDoNot) {
    drag(0, {0.7f, 0, 0.05f}, {1.1f, 0, 0.05f}, false);
    EXPECT_EQ(scale(), Vector3::one());
    release();
    drag(1, {0.1f, 0.1f, 0}, {0.35f, 0.4f, 0}, false);
    EXPECT_TRUE(near(scale(), {1.5f, 1.5f, 1}));
    release();
    // The XZ corner behaves like an axis here: without motion its 0.5 is not applied, whereas the
    // XY corner above reached 1.5.
    drag(0, {0.1f, 0, 0.1f}, {0.35f, 0, 0.4f}, false);
    EXPECT_EQ(scale(), Vector3::one());
}

TEST_F(Scale, HoveringAnAxisWithTheMouseMovingGoesBackToTheRememberedScale) {
    // CurrentScale is deliberately left at one, so the hover step overwrites the 3 with it.
    target.transform().setLocalScale({3, 3, 3});
    input(false, true);
    setHit(0, {1.0f, 0, 0.05f});
    drawStep();
    EXPECT_EQ(scale(), Vector3::one());
}

TEST_F(Scale, AnOffsetBeyondFloatRangeKeepsTheScale) {
    target.transform().setLocalScale({2, 2, 2});
    gizmo.CurrentScale = {2, 2, 2};
    // 3e38 still fits a float, whose largest value is about 3.4e38, but ten times that does not,
    // so counting it in steps of 0.1 overflows in float arithmetic. The scale must stay at 2 and
    // the handle stay selected.
    drag(0, {0.7f, 0, 0.05f}, {3e38f, 0, 0.05f});
    EXPECT_EQ(scale(), Vector3(2, 2, 2));
    EXPECT_EQ(gizmo.SelectedType, M::TX);
}

TEST_F(Scale, ARightClickDuringADragCancelsIt) {
    world.frames(1);  // the drawing aligns gizmo space with the target
    pointAt(worldOf({0.5f, 0, 0.05f}));
    world.frames(1);
    ASSERT_EQ(gizmo.SelectedType, M::TX);
    button(0, true);
    // 0.86 - 0.5 = 0.36 is cut to 0.3, hence a scale of 1.3.
    pointAt(worldOf({0.86f, 0, 0.05f}));
    world.frames(1);
    EXPECT_TRUE(near(scale(), {1.3f, 1, 1}, 1e-3f));
    // The left button is still down when the right one goes down, so the cancel has to win over a
    // running drag. After both are released CurrentScale must be one again, which shows that the
    // cancelled 1.3 was not remembered.
    button(1, true);
    world.frames(1);
    EXPECT_EQ(scale(), Vector3::one());
    button(1, false);
    button(0, false);
    world.frames(1);
    EXPECT_EQ(gizmo.CurrentScale, Vector3::one());
}

}  // namespace
}  // namespace gizmo::test
