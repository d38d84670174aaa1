// The click selection: its transitions, the clicks it leaves to a handle, the error line without a
// controller, a target destroyed while selected, and the physics ray cast it uses by default.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "gizmo/gizmo_selection.hpp"
#include "gizmo_fixture.hpp"

namespace gizmo::test {
namespace {

constexpr int kSelectable = 8;

class Selection : public GizmoRig {
protected:
    // The members below are initialised before this body runs, so `selection` and `other` can be
    // used here. The picker captures `this`, which is why the destructor must remove it before the
    // fixture is gone.
    Selection() {
        // The stand-in ray cast hits `underPointer` when its layer is in the mask.
        GizmoSelection::setPicker([this](const engine::Ray&, engine::LayerMask mask) -> engine::GameObject* {
            engine::GameObject* o = underPointer.get();
            return o && engine::Layers::contains(mask, o->layer()) ? o : nullptr;
        });
        selection.DynamicLayer = engine::Layers::mask(kSelectable);
        target.setLayer(kSelectable);
        other.setLayer(kSelectable);
        world.frames(1);
    }
    ~Selection() override { GizmoSelection::setPicker(nullptr); }

    // Takes two frames: the press is seen in the first, and the release in the second makes the
    // next click a new press. What lastFrameBatches() returns afterwards was drawn in the release
    // frame.
    void click(engine::GameObject* on) {
        underPointer = on;
        button(0, true);
        world.frames(1);
        button(0, false);
        world.frames(1);
    }

    GizmoSelection& selection = cameraObject.addComponent<GizmoSelection>();
    engine::GameObject& other = world.create("Other");
    engine::Ref<engine::GameObject> underPointer;
};

TEST_F(Selection, AClickSelectsAnotherClickOnTheSameObjectKeepsTheStateAndEmptySpaceDeselects) {
    EXPECT_FALSE(gizmo.ObjectSelected);
    EXPECT_FALSE(selection.SelectedTarget);

    click(&target);
    EXPECT_EQ(selection.SelectedTarget, &target);
    EXPECT_EQ(gizmo.Item, &target);
    EXPECT_TRUE(gizmo.ObjectSelected);
    EXPECT_EQ(gizmo.currentState, &gizmo.transformAction);
    EXPECT_EQ(lastFrameBatches().size(), 9u) << "the translate handles";

    // The rotate state serves as a marker: if the second click counted as a new selection, the
    // gizmo would fall back to translate.
    gizmo.setRotation();
    click(&target);
    EXPECT_EQ(gizmo.currentState, &gizmo.rotateAction)
        << "clicking the selected object again changes nothing";

    click(&other);
    EXPECT_EQ(selection.SelectedTarget, &other);
    EXPECT_EQ(gizmo.Item, &other);
    EXPECT_EQ(gizmo.currentState, &gizmo.transformAction) << "a new selection always translates";

    click(nullptr);
    EXPECT_FALSE(gizmo.ObjectSelected);
    EXPECT_FALSE(selection.SelectedTarget);
    EXPECT_EQ(gizmo.Item, &other) << "the controller keeps its last target";
    EXPECT_TRUE(lastFrameBatches().empty());
}

TEST_F(Selection, AnObjectOutsideTheLayersCountsAsEmptySpace) {
    // Something is selected first, so that the click on the excluded object has a visible effect:
    // it deselects.
    click(&target);
    other.setLayer(3);
    click(&other);
    EXPECT_FALSE(gizmo.ObjectSelected);
    EXPECT_FALSE(selection.SelectedTarget);

    selection.DynamicLayer = 0;
    click(&target);
    EXPECT_FALSE(gizmo.ObjectSelected) << "with no layers nothing can be selected";
}

TEST_F(Selection, AClickOverAHandleBelongsToTheHandle) {
    click(&target);
    // Both outcomes a click could have are tried, selecting another object and deselecting. The
    // cast gives the braced list a single element type, without which it could not be deduced.
    for (engine::GameObject* behind : {&other, static_cast<engine::GameObject*>(nullptr)}) {
        // Set by hand before the press, as if the pointer were already hovering over the X arrow
        // when the button goes down.
        gizmo.SelectedType = M::X;
        underPointer = behind;
        button(0, true);
        world.frames(1);
        EXPECT_EQ(selection.SelectedTarget, &target);
        EXPECT_TRUE(gizmo.ObjectSelected);
        button(0, false);
        world.frames(1);
    }
}

TEST_F(Selection, OnlyTheFrameTheButtonGoesDownCounts) {
    underPointer = &target;
    button(0, true);
    world.frames(1);
    ASSERT_TRUE(gizmo.ObjectSelected);
    // Were a held button to count as a click, the now empty pointer would deselect.
    underPointer = nullptr;
    world.frames(3);  // still held
    EXPECT_TRUE(gizmo.ObjectSelected);
}

TEST_F(Selection, ATargetDestroyedWhileSelectedIsTreatedAsNone) {
    click(&target);
    engine::destroy(target);
    world.frames(2);  // the destroy happens at the end of the first
    EXPECT_TRUE(lastFrameBatches().empty());
    click(nullptr);
    EXPECT_FALSE(gizmo.ObjectSelected) << "a click on empty space still deselects";
    EXPECT_FALSE(selection.SelectedTarget);
    click(&other);
    EXPECT_EQ(selection.SelectedTarget, &other);
    EXPECT_TRUE(gizmo.ObjectSelected);
}

// The picker offers an object on every call, so only the missing controller keeps the selection
// empty. One press over four frames gives four error lines, so the message does not depend on a
// click.
TEST(SelectionWithoutController, LogsTheErrorEveryFrameAndSelectsNothing) {
    engine::testing::World world;
    registerGizmoTypes();
    engine::GameObject& o = world.create("Camera");
    o.setTag("MainCamera");
    o.addComponent<engine::Camera>();
    auto& selection = o.addComponent<GizmoSelection>();
    selection.DynamicLayer = engine::Layers::kEverything;
    engine::GameObject& thing = world.create("Thing");
    GizmoSelection::setPicker([&](const engine::Ray&, engine::LayerMask) { return &thing; });
    world.input().pushMouseButton(0, true);
    world.frames(4);
    // Reset by hand, since this test has no fixture to do it and the picker refers to a local
    // variable.
    GizmoSelection::setPicker(nullptr);
    int errors = 0;
    for (const std::string& line : world.logLines())
        if (line == "No 'PivotHandleRig' was found on object. Selection set back to Non-Dynamic.") ++errors;
    EXPECT_EQ(errors, 4);
    EXPECT_FALSE(selection.SelectedTarget);
}

// Passing null brings back the ray cast. From here on the argument of click() has no effect, as
// nothing reads `underPointer`; pointAt() decides what is hit.
TEST_F(Selection, ByDefaultPicksWithThePhysicsRayCastOnTheSelectableLayers) {
    GizmoSelection::setPicker(nullptr);
    engine::registerPhysicsTypes();
    world.context().emplace<engine::PhysicsWorld>();
    auto addBox = [](engine::GameObject& o, Vector3 position) {
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>();
    };
    engine::GameObject& hidden = world.create("Unselectable");
    addBox(hidden, {2, 2.5f, -5});  // between the camera and the target
    hidden.setLayer(2);
    addBox(target, {0, 0, 0});
    addBox(other, {6, 0, 0});
    world.frames(1);

    pointAt({0, 0, 0});
    click(nullptr);
    EXPECT_EQ(selection.SelectedTarget, &target) << "the box in front is not on a selectable layer";
    pointAt({6, 0, 0});
    click(nullptr);
    EXPECT_EQ(selection.SelectedTarget, &other);
    pointAt({-30, 0, 0});
    world.frames(1);  // off the handles first: other's origin lies on its arrows within float noise
    click(nullptr);
    EXPECT_FALSE(gizmo.ObjectSelected);
}

}  // namespace
}  // namespace gizmo::test
