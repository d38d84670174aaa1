// The edit history: the change test's tolerances, insertion after the current snapshot, what a click and a
// release record, undo and redo with their held repeat, clearing, destroyed objects, and a press on a gizmo
// handle in front of another shape.
#include <cmath>

#include "editing/object_system.hpp"
#include "editing/undo_redo_manager.hpp"
#include "editing_fixture.hpp"
#include "engine/core/runtime.hpp"
#include "gizmo/gizmo_selection.hpp"
#include "gizmo/state_pattern_gizmo.hpp"

namespace editing::test {
namespace {

// Exercises the edit history both as a bare ObjectSystem and through the UndoRedoManager that
// feeds it from clicks and keys. The two share a list of snapshots and a spot, which counts one
// past the current entry: spot 2 means entry 1 is the one in force. A press records the object if
// it differs from the current entry, a release does the same after the edit, and undo and redo
// move the spot and restore an entry. The shapes and the manager are members, so they are built,
// and one frame has run, before a test body begins.
class History : public EditingWorld {
protected:
    GameObject& a = shape("A", {-1.5f, 0, 6});
    GameObject& b = shape("B", {1.5f, 0, 6});
    UndoRedoManager& manager = addManager();

    UndoRedoManager& addManager() {
        // The manager's layer mask is not set here: it takes this one during the frame below, so
        // the selection has to be on the camera by then.
        cameraObject.addComponent<gizmo::GizmoSelection>().DynamicLayer = 1u << kShapeLayer;
        UndoRedoManager& m = cameraObject.addComponent<UndoRedoManager>();
        world.frames(1);
        return m;
    }
    ObjectSystem& history() { return manager._system; }
    int spot() const { return manager._system._spot; }
    int size() const { return static_cast<int>(manager._system.StoredObj.size()); }
    // Press on the object, move it as a drag would, release.
    void drag(GameObject& o, Vector3 by) {
        // The press records the state before the move and the release the state after it. The
        // object jumps in between, so the release is aimed at its new position.
        button(true, o.transform().position());
        o.transform().setPosition(o.transform().position() + by);
        button(false, o.transform().position());
    }
};

TEST_F(History, TheChangeTestKeepsItsTolerancesAndTreatsMinusQAsTheSameRotation) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below capture nothing: the second object comes
        // in as an argument, and material() can be called because it is static.
        void (*change)(ObjectInfo&, GameObject& other);
        bool isNew;
    };
    // The rows bracket each tolerance: a shift of 0.000009 is ignored and 0.00002 counts, a turn
    // of 0.01 degree is ignored and 1 degree counts. A mesh change alone is not an edit, but a new
    // name, material or object is.
    const Case cases[] = {
        {"unchanged", [](ObjectInfo&, GameObject&) {}, false},
        {"moved 0.000009", [](ObjectInfo& i, GameObject&) { i._Position.x += 0.000009f; }, false},
        {"moved 0.00002", [](ObjectInfo& i, GameObject&) { i._Position.y += 0.00002f; }, true},
        {"scaled 0.000009", [](ObjectInfo& i, GameObject&) { i._Scale.z += 0.000009f; }, false},
        {"scaled 0.00002", [](ObjectInfo& i, GameObject&) { i._Scale.z += 0.00002f; }, true},
        {"the same rotation as -q",
         [](ObjectInfo& i, GameObject&) {
             Quaternion& q = i._Rotation;
             // Negating all four components leaves the rotation as it was, so a comparison
             // component by component would wrongly report an edit.
             q = {-q.x, -q.y, -q.z, -q.w};
         },
         false},
        {"turned 0.01 degree",
         [](ObjectInfo& i, GameObject&) { i._Rotation = i._Rotation * Quaternion::euler(0, 0.01f, 0); },
         false},
        {"turned 1 degree",
         [](ObjectInfo& i, GameObject&) { i._Rotation = i._Rotation * Quaternion::euler(0, 1, 0); }, true},
        {"renamed", [](ObjectInfo& i, GameObject&) { i._Name += " "; }, true},
        {"another material", [](ObjectInfo& i, GameObject&) { i._Material = material(Color::red()); }, true},
        {"another mesh only", [](ObjectInfo& i, GameObject&) { i._Mesh = nullptr; }, false},
        {"another object", [](ObjectInfo& i, GameObject& other) { i._Object = &other; }, true},
    };
    a.transform().setRotation(Quaternion::euler(10, 200, 30));
    ObjectSystem store;
    // Stores the only entry at index 0; the 1 passed to IsNew below is the spot just after it.
    store.Store(a, 0);
    for (const Case& c : cases) {
        // A fresh snapshot for each row, so the changes do not add up.
        ObjectInfo info = ObjectSystem::snapshot(a);
        c.change(info, b);
        EXPECT_EQ(store.IsNew(info, 1), c.isNew) << c.name;
    }
    ObjectSystem empty;
    EXPECT_TRUE(empty.IsNew(ObjectSystem::snapshot(a), 1)) << "an empty history takes anything";
}

TEST_F(History, ANewEditGoesAfterTheCurrentSnapshotAndTheUndoneOnesStayReachable) {
    ObjectSystem store;
    for (float x : {0.0f, 1.0f, 2.0f, 3.0f}) {
        a.transform().setPosition({x, 0, 6});
        store.Store(a, store._spot);
    }
    ASSERT_EQ(store._spot, 4);
    // Spot 2 makes entry 1 current, which is why Call(1) is the matching restore.
    store._spot = 2;  // two undos
    store.Call(1);
    a.transform().setPosition({9, 0, 6});
    // The new snapshot goes in at index 2, between x = 1 and x = 2, and the spot moves to 3. The
    // undone entries shift up by one instead of being cut off.
    store.Store(a, store._spot);
    EXPECT_EQ(store._spot, 3);
    const float expected[] = {0, 1, 9, 2, 3};
    ASSERT_EQ(store.StoredObj.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(store.StoredObj[static_cast<std::size_t>(i)]._Position.x, expected[i]) << i;
    // SetSpot answers one more than it is given, with a ceiling of 6 for five entries: 2 gives 3,
    // 5 gives 6, and 9 gives 6 as well.
    EXPECT_EQ(store.SetSpot(2), 3);
    EXPECT_EQ(store.SetSpot(5), 6);
    EXPECT_EQ(store.SetSpot(9), 6);
}

TEST_F(History, ADragIsRecordedBeforeAndAfterAndUndoRedoWalkIt) {
    const Vector3 home = a.transform().position();
    drag(a, {0.5f, 0, 0});
    EXPECT_EQ(size(), 2);
    EXPECT_EQ(spot(), 2);
    // Takes the spot from 2 to 1, whose entry is the snapshot made by the press.
    tap(manager.UndoKey);
    EXPECT_EQ(a.transform().position(), home);
    tap(manager.RedoKey);
    EXPECT_EQ(a.transform().position(), home + Vector3(0.5f, 0, 0));
    tap(manager.RedoKey);
    EXPECT_EQ(spot(), 2) << "redo at the newest entry does nothing";
    EXPECT_EQ(manager.currentStep(), 2);
}

TEST_F(History, AClickWithoutMovingAddsOneEntryAndAScaleOnlyDragIsAChange) {
    button(true, a.transform().position());
    button(false, a.transform().position());
    EXPECT_EQ(size(), 1);
    // Nothing has changed since the first click, so this press adds no entry and the second one
    // comes from the scaled release alone.
    button(true, a.transform().position());
    a.transform().setLocalScale({1, 2, 1});
    button(false, a.transform().position());
    EXPECT_EQ(size(), 2);
    tap(manager.UndoKey);
    EXPECT_EQ(a.transform().localScale(), Vector3::one());
}

TEST_F(History, AnArrowReleaseRecordsTheLastClickedObjectAndAMissKeepsIt) {
    button(true, a.transform().position());
    button(false, a.transform().position());
    button(true, {0, 5, 6});  // nothing there
    button(false, {0, 5, 6});
    // Moved after both releases, so only the arrow key's release can record this position, and
    // only if the miss did not clear the last clicked object.
    a.transform().setPosition({-1.5f, 0, 7});
    world.input().pushKey(KeyCode::Right, true);
    world.frames(1);
    world.input().pushKey(KeyCode::Right, false);
    world.frames(1);
    ASSERT_EQ(size(), 2);
    EXPECT_EQ(history().StoredObj.back()._Position, Vector3(-1.5f, 0, 7));
}

TEST_F(History, HoldingUndoStepsOnceAtOnceThenRepeatsAfterTheDelay) {
    // Leaves each row's own manager as the only one listening to the keys. The fixture's manager
    // reference and its helpers must not be used after this.
    engine::destroyImmediate(manager);
    struct Case {
        int frames;  // at 60 frames per second
        int steps;
    };
    // At 60 frames per second, 36 frames are 0.6 s and still one step, 40 are 0.67 s and two, and
    // 60 are 1 s and four. The first repeat thus falls after frame 36 and by frame 40, with two
    // more in the 20 frames that follow.
    for (Case c : {Case{1, 1}, Case{36, 1}, Case{40, 2}, Case{60, 4}}) {
        UndoRedoManager& m = cameraObject.addComponent<UndoRedoManager>();
        m.ActiveLayer = 1u << kShapeLayer;
        world.frames(1);
        // Builds a history deep enough for the longest hold, which takes four steps, not to reach
        // its start.
        for (int i = 0; i < 8; ++i) drag(a, {0.25f, 0, 0});
        const int top = m._system._spot;
        world.input().pushKey(KeyCode::Z, true);
        world.frames(c.frames);
        world.input().pushKey(KeyCode::Z, false);
        world.frames(1);
        EXPECT_EQ(top - m._system._spot, c.steps) << c.frames << " frames";
        engine::destroyImmediate(m);
    }
}

TEST_F(History, ClearEmptiesTheHistoryAndTheNextClickStartsANewOne) {
    drag(a, {0.5f, 0, 0});
    const Vector3 moved = a.transform().position();
    tap(manager.ClearKey);
    EXPECT_EQ(size(), 0);
    EXPECT_EQ(spot(), 0);
    // With the list empty and the spot at 0, both keys have to leave the object where it was.
    tap(manager.UndoKey);
    tap(manager.RedoKey);
    EXPECT_EQ(a.transform().position(), moved);
    button(true, b.transform().position());
    button(false, b.transform().position());
    EXPECT_EQ(size(), 1);
    EXPECT_EQ(spot(), 1);
}

TEST_F(History, ADestroyedObjectsSnapshotIsSkippedWhileTheSpotMoves) {
    drag(a, {0.5f, 0, 0});
    drag(b, {0.5f, 0, 0});
    ASSERT_EQ(size(), 4);
    // Entries 2 and 3 belong to b and stay in the list. The first undo lands on entry 2, which has
    // no object left to restore, the second on entry 1, a's moved state, and the third on entry 0,
    // a's first position.
    engine::destroyImmediate(b);
    world.frames(1);
    tap(manager.UndoKey);
    tap(manager.UndoKey);
    EXPECT_EQ(spot(), 2);
    tap(manager.UndoKey);
    EXPECT_EQ(a.transform().position(), Vector3(-1.5f, 0, 6));
    // The pointer still rests where b was last released, so this press hits nothing and the last
    // clicked object no longer exists.
    world.input().pushMouseButton(0, true);
    world.frames(1);
    world.input().pushMouseButton(0, false);
    world.frames(1);
    EXPECT_EQ(size(), 4) << "a release after the clicked object is gone records nothing";
}

TEST_F(History, APressOnAHandleRecordsTheGizmosTargetNotTheShapeBehindIt) {
    auto& g = cameraObject.addComponent<gizmo::StatePatternGizmo>();
    world.frames(1);
    // Sets by hand the state of a pointer resting on the X handle of a, then presses over b; the
    // entry has to name a.
    g.Item = &a;
    g.ObjectSelected = true;
    g.SelectedType = gizmo::StatePatternGizmo::MOVETYPE::X;
    button(true, b.transform().position());
    ASSERT_EQ(size(), 1);
    EXPECT_EQ(history().StoredObj.front()._Object.get(), &a);
}

TEST_F(History, TheManagerTakesTheSelectionsLayersAndCreateObjRebuildsASnapshot) {
    EXPECT_EQ(manager.ActiveLayer, 1u << kShapeLayer);
    a.transform().setLocalScale({2, 3, 4});
    history().Store(a, 0);
    GameObject* copy = history().CreateObj(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "A");
    EXPECT_EQ(copy->transform().position(), a.transform().position());
    EXPECT_EQ(copy->transform().localScale(), Vector3(2, 3, 4));
    // The rebuilt object uses the very same material, not a copy of it.
    EXPECT_EQ(copy->getComponent<engine::MeshRenderer>()->sharedMaterial(),
              a.getComponent<engine::MeshRenderer>()->sharedMaterial());
    // An index past the end gives null and a log line instead of an object.
    EXPECT_EQ(history().CreateObj(5), nullptr);
    EXPECT_TRUE(world.logged("there is no snapshot 5"));
}

}  // namespace
}  // namespace editing::test
