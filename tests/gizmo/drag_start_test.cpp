// In every state a press that starts off the handles and slides onto one picks it while the button is
// held, and the drag then runs from the point where it was picked.
#include <gtest/gtest.h>

#include "gizmo_fixture.hpp"

namespace gizmo::test {
namespace {

class DragStart : public GizmoRig {
protected:
    void SetUp() override {
        startAndSelect();
        // The rotate state's band: Min = (1 - 0.3) * 5 / 10 = 0.35, Max = (1 + 0.3) * 5 / 10 = 0.65.
        gizmo.SetSpread = 1;
        gizmo.Sencsitivity = 0.1f;
        gizmo.distanceMovement = 5;
    }
    // One step with the mouse moving and hitX at `p`, the other hit points away; `onRing` puts hitX in the X
    // ring's band, on its facing half (the drawing refreshes which half faces the camera, so it is set before
    // each step).
    void step(bool held, Vector3 p, bool onRing) {
        input(held, true);
        farAway();
        gizmo.hitX = p;
        gizmo.rlensX = onRing ? 0.5f : 0;
        CurVectors::rForward = {0, 0, 1};
        drawStep();
    }
    bool changed() {
        const engine::Transform& t = target.transform();
        return t.position() != Vector3::zero() || Quaternion::angle(t.localRotation(), {}) > 1e-3f ||
               t.localScale() != Vector3::one();
    }
};

struct SlideCase {
    const char* state;
    void (*enter)(StatePatternGizmo&);
    M handle;
    Vector3 onHandle, further;  // hitX, in gizmo space
};

TEST_F(DragStart, APressOffTheHandlesPicksTheHandleItSlidesOnto) {
    const SlideCase cases[] = {
        {"translate",
         [](StatePatternGizmo& g) { g.setTransform(); },
         M::X,
         {0.7f, 0, 0.02f},
         {0.9f, 0, 0.02f}},
        {"rotate",
         [](StatePatternGizmo& g) { g.setRotation(); },
         M::RX,
         {0, 0.5f, 0.8660254f},
         {0, 0.8660254f, 0.5f}},
        {"scale", [](StatePatternGizmo& g) { g.setScale(); }, M::TX, {0.7f, 0, 0.05f}, {0.96f, 0, 0.05f}},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.state);
        c.enter(gizmo);
        const Vector3 off{-5, -5, -5};
        step(true, off, false);
        ASSERT_EQ(gizmo.SelectedType, M::NONE);

        step(true, c.onHandle, true);
        EXPECT_EQ(gizmo.SelectedType, c.handle);
        EXPECT_FALSE(changed()) << "the drag starts at the point of the pick";

        step(true, c.further, true);
        EXPECT_EQ(gizmo.SelectedType, c.handle);
        EXPECT_TRUE(changed());

        step(false, off, false);
        target.transform().setLocalPositionAndRotation({}, {});
        target.transform().setLocalScale(Vector3::one());
    }
}

}  // namespace
}  // namespace gizmo::test
