// Immediate-mode drawing through a real frame into the recording backend, the batches as triangles (quads
// with repeated corners covered once), and misuse that must be reported without breaking the frame.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/type_registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/immediate.hpp"
#include "engine/render/material.hpp"
#include "engine/testing/world.hpp"
#include "tests/math/expect.hpp"

namespace engine::testing {
namespace {

using engine::test::near;

// Exercises immediate-mode drawing from a camera callback down to single triangles. In the frame
// tests a behaviour on the camera's object draws a quad after rendering, and the recorded batches
// and history are read back from the renderer. The misuse tests drive the static collector by
// hand, from beginCollecting() through begin, vertices and end to takeBatches(), and look for the
// logged messages. The batch tests need no renderer: they fill a batch directly and compare its
// triangles with lists of expected vertex indices.
const Matrix4x4 kModel = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(0, 90, 0), {2, 2, 2});

// Draws one quad: the first two corners red, the other two green, through a pushed model matrix.
struct QuadDrawer : Behaviour {
    int calls = 0;
    // Held by a shared_ptr because setPass refuses a material that has no such owner; the recorded
    // batch then refers to this same object.
    std::shared_ptr<Material> material = std::make_shared<Material>(Shader::find("Unlit/VertexColor"));
    Ref<GameObject> target;  // left empty by tests that want a failing callback
    bool reachThroughTarget = false;
    void onPostRender(Camera&) override {
        ++calls;
        // Going through an empty Ref raises the scene error that ends this callback. It happens
        // before begin(), so no batch is open at that point.
        if (reachThroughTarget) target->setName("unreachable");
        material->setPass(0);
        // The matrix stack is shared static state. Without the matching pop, kModel would still
        // apply to whatever is drawn next.
        Immediate::pushMatrix();
        Immediate::multMatrix(kModel);
        // The colour is current state picked up by the vertices that follow, so one call covers
        // two corners until green replaces it.
        Immediate::color(Color::red());
        Immediate::begin(PrimitiveKind::Quads);
        Immediate::vertex3(0, 0, 0);
        Immediate::vertex3(1, 0, 0);
        Immediate::color(Color::green());
        Immediate::vertex3(1, 1, 0);
        Immediate::vertex3(0, 1, 0);
        Immediate::end();
        Immediate::popMatrix();
    }
    // The name given here is the one the error message quotes when the reference is empty.
    static void describe(TypeInfo<QuadDrawer>& t) { t.field("target", &QuadDrawer::target); }
};

class ImmediateFrame : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::instance().add<QuadDrawer>("QuadDrawer");
        // Has to come before the frames run, since the tests read the results from
        // world.renderer().
        world.enableRendering();
    }
    Camera& camera(const char* name, float depth = 0) {
        auto& c = world.create(name).addComponent<Camera>();
        c.depth = depth;
        return c;
    }
    World world;
};

TEST_F(ImmediateFrame, AfterRenderDrawingOnTheCameraObjectIsRecordedInWorldSpace) {
    Camera& cam = camera("Camera");
    auto& drawer = cam.gameObject().addComponent<QuadDrawer>();
    auto& elsewhere = world.create("NotACamera").addComponent<QuadDrawer>();
    world.frames(1);

    const auto& batches = world.renderer()->lastBatches(cam);
    ASSERT_EQ(batches.size(), 1u);
    const ImmediateBatch& quad = batches[0];
    EXPECT_EQ(quad.kind, PrimitiveKind::Quads);
    // Compares pointers: the batch must refer to the drawer's own material, not to an equal copy.
    EXPECT_EQ(quad.material, drawer.material);
    ASSERT_EQ(quad.vertices.size(), 4u);
    EXPECT_EQ(quad.colors, (std::vector<Color>{Color::red(), Color::red(), Color::green(), Color::green()}));
    // Vertices are stored already transformed, so the local origin comes out at kModel's
    // translation.
    EXPECT_TRUE(near(quad.vertices[0], {1, 2, 3}));
    EXPECT_TRUE(near(quad.vertices[1], {1, 2, 1})) << "x turned 90 degrees about y is -z, scaled by 2";
    EXPECT_TRUE(near(quad.vertices[2], kModel.multiplyPoint3x4({1, 1, 0})));
    // Local (0, 1, 0) is scaled to (0, 2, 0), left alone by the turn about y, then moved by (1, 2,
    // 3) to (1, 4, 3).
    EXPECT_TRUE(near(quad.vertices[3], {1, 4, 3}));

    EXPECT_EQ(elsewhere.calls, 0) << "only the camera's own object gets the after-render callback";
    ASSERT_EQ(world.renderer()->history().size(), 1u);
    EXPECT_EQ(world.renderer()->history()[0].camera, cam.id());
    EXPECT_TRUE(Immediate::modelMatrix() == Matrix4x4::identity());
}

TEST_F(ImmediateFrame, CamerasRenderInDepthOrderAndOnlyWhenEnabled) {
    // Made in the reverse of depth order, so rendering in creation order would fail the checks
    // below. The disabled camera's depth of 0 would put it between the two.
    Camera& late = camera("Late", 5);
    Camera& early = camera("Early", -1);
    Camera& off = camera("Off", 0);
    off.setEnabled(false);
    auto& offDrawer = off.gameObject().addComponent<QuadDrawer>();
    world.frames(1);
    const auto& history = world.renderer()->history();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[0].camera, early.id());
    EXPECT_EQ(history[1].camera, late.id());
    EXPECT_TRUE(world.renderer()->lastBatches(late).empty())
        << "a camera nobody draws over records no batches";

    // Rendering a disabled camera on demand runs its object's callbacks too.
    off.render();
    // Exactly 1, which also shows that the frame before did not call the disabled camera's drawer.
    EXPECT_EQ(offDrawer.calls, 1);
    EXPECT_EQ(world.renderer()->lastBatches(off).size(), 1u);
}

TEST_F(ImmediateFrame, AFailingCallbackStopsOnlyItselfAndLeavesNoHalfBatch) {
    Camera& cam = camera("Camera");
    auto& failing = cam.gameObject().addComponent<QuadDrawer>();
    failing.reachThroughTarget = true;
    // Sits on the same object as the failing drawer, so the single batch expected below can come
    // only from this one.
    cam.gameObject().addComponent<QuadDrawer>();
    world.frames(1);
    EXPECT_TRUE(world.logged("QuadDrawer.OnPostRender on \"Camera\": \"target\" is empty or destroyed"));
    EXPECT_EQ(world.renderer()->lastBatches(cam).size(), 1u) << "the second drawer still drew";
}

TEST_F(ImmediateFrame, BehavioursAddedDuringTheFrameWaitForTheirStart) {
    struct Adder : Behaviour {
        void update() override {
            // The flag limits this to the first update; without it the second frame would add
            // another drawer.
            if (!added) gameObject().addComponent<QuadDrawer>();
            added = true;
        }
        bool added = false;
    };
    Camera& cam = camera("Camera");
    cam.gameObject().addComponent<Adder>();
    world.frames(1);
    ASSERT_NE(cam.getComponent<QuadDrawer>(), nullptr);
    // The drawer is added in update, earlier in the same frame than rendering, but it has not
    // started yet and so gets no callback. The second frame brings the count to 1.
    EXPECT_EQ(cam.getComponent<QuadDrawer>()->calls, 0);
    world.frames(1);
    EXPECT_EQ(cam.getComponent<QuadDrawer>()->calls, 1);
}

TEST_F(ImmediateFrame, HistoryKeepsOnlyTheMostRecentFrames) {
    Camera& cam = camera("Camera");
    // Runs 50 frames more than are kept, so old entries have to be discarded. With one camera
    // there is one entry per frame.
    world.frames(static_cast<int>(NullRenderer::kKeptFrames) + 50);
    const auto& history = world.renderer()->history();
    EXPECT_EQ(history.size(), static_cast<std::size_t>(NullRenderer::kKeptFrames));
    EXPECT_EQ(history.back().frame, world.runtime().clock().frameCount);
    // Both ends are included, hence the + 1: keeping 3 frames up to frame 10 would leave 8, 9 and
    // 10.
    EXPECT_EQ(history.front().frame, world.runtime().clock().frameCount - NullRenderer::kKeptFrames + 1);
    EXPECT_EQ(history.back().camera, cam.id());
}

TEST(ImmediateMisuse, UnpairedCallsAssertInDebugBuildsAndAreLoggedOtherwise) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    World world;
    Immediate::beginCollecting();
    // In a debug build the call runs and dies in a child process; in a release build the macro
    // just runs it here, and the test goes on.
    EXPECT_DEBUG_DEATH(Immediate::vertex3(9, 9, 9), "vertex outside begin");
    EXPECT_DEBUG_DEATH(Immediate::popMatrix(), "popMatrix without a matching pushMatrix");
    EXPECT_DEBUG_DEATH(Immediate::end(), "end without begin");
    // With asserts on, the calls died in child processes and logged nothing in this one, so the
    // log checks below apply only to the other builds.
    if (kAssertsOn) return;
    EXPECT_TRUE(world.logged("Immediate.vertex outside begin()..end()"));
    EXPECT_TRUE(world.logged("popMatrix without a matching pushMatrix"));
    // Popping an empty stack must leave the identity in place rather than remove the last matrix.
    EXPECT_TRUE(Immediate::modelMatrix() == Matrix4x4::identity());
    EXPECT_TRUE(world.logged("Immediate.end without begin()"));
    EXPECT_TRUE(Immediate::takeBatches().empty());
}

// A callback stopped by a scene-building error can leave a batch open, so this is logged, never asserted.
TEST(ImmediateMisuse, ABatchLeftOpenIsDroppedAndNeverBreaksTheNextBatch) {
    World world;
    Immediate::beginCollecting();
    Immediate::begin(PrimitiveKind::Lines);
    Immediate::vertex3(1, 1, 1);
    Immediate::begin(PrimitiveKind::Triangles);  // the unfinished line batch is dropped
    Immediate::vertex3(0, 0, 0);
    Immediate::vertex3(0, 1, 0);
    Immediate::vertex3(1, 1, 0);
    Immediate::end();
    Immediate::begin(PrimitiveKind::Lines);  // never ended
    Immediate::vertex3(2, 2, 2);
    auto batches = Immediate::takeBatches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].kind, PrimitiveKind::Triangles);
    // Three vertices show that neither (1, 1, 1) from the dropped batch nor (2, 2, 2) from the
    // open one got in.
    EXPECT_EQ(batches[0].vertices.size(), 3u);
    // The two messages come from different places: this one from the second begin(), the next from
    // takeBatches() finding a batch still open.
    EXPECT_TRUE(world.logged("Immediate.begin while a batch is open"));
    EXPECT_TRUE(world.logged("Immediate.begin without end()"));

    // takeBatches() has ended the collecting, so even a properly paired batch is now reported
    // instead of stored.
    Immediate::begin(PrimitiveKind::Lines);
    Immediate::vertex3(0, 0, 0);
    Immediate::end();
    EXPECT_TRUE(world.logged("outside a camera's onPostRender is not drawn"));
}

struct SplitCase {
    PrimitiveKind kind;
    int vertexCount;
    std::vector<int> expected;  // indices of the emitted vertices, three per triangle
};

TEST(ImmediateBatch, SplitsIntoTrianglesKeepingTheWindingAndDroppingTrailingVertices) {
    // Leftover vertices are dropped: 7 give two triangles, 9 give two quads. In a strip the second
    // triangle is 2 1 3 instead of 1 2 3, because neighbouring strip triangles run in opposite
    // directions and the swap evens that out.
    const SplitCase cases[] = {
        {PrimitiveKind::Lines, 4, {}},
        {PrimitiveKind::Triangles, 7, {0, 1, 2, 3, 4, 5}},
        {PrimitiveKind::Quads, 9, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
        {PrimitiveKind::TriangleStrip, 5, {0, 1, 2, 2, 1, 3, 2, 3, 4}},
        {PrimitiveKind::TriangleStrip, 2, {}},
    };
    for (const SplitCase& c : cases) {
        ImmediateBatch batch;
        batch.kind = c.kind;
        // A zigzag strip: consecutive vertices alternate between y = 0 and y = 1.
        for (int i = 0; i < c.vertexCount; ++i) {
            batch.vertices.push_back(
                {static_cast<float>(i / 2), static_cast<float>(i % 2), static_cast<float>(i)});
            // The colour encodes the vertex index, so a colour that does not follow its vertex is
            // noticed.
            batch.colors.push_back(Color(static_cast<float>(i) / 10, 0, 0));
        }
        std::vector<Vector3> expectedVertices;
        std::vector<Color> expectedColors;
        for (int i : c.expected) {
            expectedVertices.push_back(batch.vertices[static_cast<std::size_t>(i)]);
            expectedColors.push_back(batch.colors[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(batch.triangleVertices(), expectedVertices)
            << static_cast<int>(c.kind) << " x" << c.vertexCount;
        EXPECT_EQ(batch.triangleColors(), expectedColors);
        if (c.kind == PrimitiveKind::TriangleStrip) {
            auto t = batch.triangleVertices();
            for (std::size_t i = 0; i < t.size(); i += 3) {
                // Twice the signed area in x and y. Triangle 0 1 2 is (0, 0), (0, 1), (1, 0),
                // giving 0 * 0 - 1 * 1 = -1; the second one taken as 1 2 3 without the swap would
                // give +1.
                float area = (t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) -
                             (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y);
                EXPECT_LT(area, 0) << "strip triangle " << i / 3 << " keeps the first one's winding";
            }
        }
    }
}

struct QuadCase {
    const char* corners;  // one letter per corner; the same letter is the same point
    std::vector<int> expected;
};

TEST(ImmediateBatch, AQuadWithARepeatedCornerCoversItsTriangleOnceOrNothing) {
    // A quad splits into corners 0 1 2 and 0 2 3. A half with two equal corners has no area and is
    // dropped: "abbc" loses a b b and keeps a b c, taken from corners 0 2 3.
    const QuadCase cases[] = {
        {"abcd", {0, 1, 2, 0, 2, 3}},
        {"abcb", {0, 1, 2}},  // the second half is the first one again
        {"abbc", {0, 2, 3}},
        {"aabc", {0, 2, 3}},
        {"abcc", {0, 1, 2}},
        {"abca", {0, 1, 2}},
        {"abad", {}},  // both halves are flat
        {"aaaa", {}},
        // The scale handle: p0 p1 p2 p1, then p2 p1 p2 p0, which has no area.
        {"abcbcbca", {0, 1, 2}},
        // The move handle's square: p0 p1 p1 p2, then p2 p3 p3 p0.
        {"abbccdda", {0, 2, 3, 4, 6, 7}},
    };
    const std::map<char, Vector3> points = {
        {'a', {0, 0, 0}}, {'b', {1, 0, 0}}, {'c', {1, 1, 0}}, {'d', {0, 1, 0}}};
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.corners);
        ImmediateBatch batch;
        batch.kind = PrimitiveKind::Quads;
        for (const char* p = c.corners; *p; ++p) {
            // at() throws on a letter missing from the table, so a mistyped case fails instead of
            // adding a default point.
            batch.vertices.push_back(points.at(*p));
            batch.colors.push_back(Color(static_cast<float>(p - c.corners) / 10, 0, 0));
        }
        std::vector<Vector3> expectedVertices;
        std::vector<Color> expectedColors;
        for (int i : c.expected) {
            expectedVertices.push_back(batch.vertices[static_cast<std::size_t>(i)]);
            expectedColors.push_back(batch.colors[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(batch.triangleVertices(), expectedVertices);
        // Positions alone cannot tell which of two coinciding corners was used; the colours can.
        // For "abbc" corner 2 must be taken, not corner 1.
        EXPECT_EQ(batch.triangleColors(), expectedColors);
    }
}

}  // namespace
}  // namespace engine::testing
