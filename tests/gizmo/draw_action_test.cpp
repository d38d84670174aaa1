// The handle primitives vertex by vertex, the idle colours and the ring material, and the rings' camera-
// facing halves recorded in CurVectors.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"
#include "gizmo/draw_action.hpp"
#include "gizmo_fixture.hpp"

namespace gizmo::test {
namespace {

using engine::Immediate;
using engine::ImmediateBatch;
using engine::PrimitiveKind;

// Draws the handle primitives and the rings into collected batches instead of onto a screen, and
// compares kinds, counts, colours and vertices with hand-worked values. Each draw runs between the
// start of collecting and the taking of the batches, so a test sees just what its own callback
// emitted. The primitive tests call a fresh drawing object directly, while the ring tests go
// through a fixture that sets the camera and the idle colours before rendering. Rendering the
// rings also writes their facing vectors to CurVectors, which is shared state, so a test has to
// read or copy them before the next render.
std::vector<ImmediateBatch> collect(const std::function<void()>& draw) {
    Immediate::beginCollecting();
    draw();
    return Immediate::takeBatches();
}

// One batch as it should come out. The count covers the whole batch and the colour holds for every
// vertex, while the positions may stop early, so a long strip is pinned by its length and its
// first few points.
struct Expected {
    PrimitiveKind kind;
    std::size_t vertices;
    Color color;
    std::vector<Vector3> first;  // leading vertices
};

struct PrimitiveCase {
    std::string name;
    std::function<void(DrawAction&)> draw;
    std::vector<Expected> batches;
};

// The axes are unit vectors along x, y and z, so the expected positions can be read directly as
// components. A failed ASSERT ends the whole test, later cases included, while a failed EXPECT
// lets the comparison go on.
TEST(DrawActionPrimitives, EmitTheirBatchesVertexByVertex) {
    engine::testing::World world;
    const Color col{0.2f, 0.4f, 0.6f, 0.8f};
    // 0.62831855 is pi / 5, the 36-degree step around the cone, and 0.7853982 is pi / 4, the
    // 45-degree step around the ball's rings.
    const float c36 = std::cos(0.62831855f), s36 = std::sin(0.62831855f);
    const float c45 = std::cos(0.7853982f), s45 = std::sin(0.7853982f);
    const Vector3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    // The counts follow from the shapes: 31 triangles of 3 vertices make 93, 31 steps of 5
    // vertices make 155, and 100 segments of 2 ends make 200. The cone's radius of 0.08 is twice
    // the 0.04 passed in. The last vertex listed for the cone and for the strip already belongs to
    // the next step, which pins the step angle as well as the shape.
    const std::vector<PrimitiveCase> cases = {
        {"DrawAxis: line, then 31 cone triangles around (0.9, 0, 0) of radius 0.08 with the tip at the end",
         [&](DrawAction& d) { d.DrawAxis(x, y, z, 0.04f, 0.9f, col); },
         {{PrimitiveKind::Lines, 2, col, {{0, 0, 0}, {1, 0, 0}}},
          {PrimitiveKind::Triangles,
           93,
           col,
           {{0.9f, 0.08f, 0},
            {0.9f, 0.08f * c36, 0.08f * s36},
            {1, 0, 0},
            {0.9f, 0.08f * c36, 0.08f * s36}}}}},
        {"DrawShpere: line, then a 155-vertex strip: outer ring, inner ring, axis end per 45-degree step",
         [&](DrawAction& d) { d.DrawShpere(x, y, z, 0.04f, 0.9f, col); },
         {{PrimitiveKind::Lines, 2, col, {{0, 0, 0}, {1, 0, 0}}},
          {PrimitiveKind::TriangleStrip,
           155,
           col,
           {{1.08f, 0.04f, 0},
            {1.08f, 0.04f * c45, 0.04f * s45},
            {0.9f, 0.04f, 0},
            {0.9f, 0.04f * c45, 0.04f * s45},
            {1, 0, 0},
            {1.08f, 0.04f * c45, 0.04f * s45}}}}},
        {"DrawQuad: eight corners p0 p1 p1 p2 p2 p3 p3 p0 at alpha 0.15",
         [&](DrawAction& d) { d.DrawQuad(0.3f, false, z, y, col); },
         {{PrimitiveKind::Quads,
           8,
           {0.2f, 0.4f, 0.6f, 0.15f},
           {{0, 0, 0},
            {0, 0, 0.3f},
            {0, 0, 0.3f},
            {0, 0.3f, 0.3f},
            {0, 0.3f, 0.3f},
            {0, 0.3f, 0},
            {0, 0.3f, 0},
            {0, 0, 0}}}}},
        {"DrawQuad selected: opaque white whatever the colour",
         [&](DrawAction& d) { d.DrawQuad(0.3f, true, x, z, col); },
         {{PrimitiveKind::Quads, 8, Color::white(), {{0, 0, 0}, {0.3f, 0, 0}}}}},
        {"DrawScale: p0 p1 p2 p1 p2 p1 p2 p0, the selected colour at alpha 0.15",
         [&](DrawAction& d) { d.DrawScale(0.3f, false, x, y, kSelected); },
         {{PrimitiveKind::Quads,
           8,
           {1, 1, 0, 0.15f},
           {{0, 0, 0},
            {0.3f, 0, 0},
            {0, 0.3f, 0},
            {0.3f, 0, 0},
            {0, 0.3f, 0},
            {0.3f, 0, 0},
            {0, 0.3f, 0},
            {0, 0, 0}}}}},
        {"DrawScale selected: white",
         [&](DrawAction& d) { d.DrawScale(0.3f, true, x, y, kSelected); },
         {{PrimitiveKind::Quads, 8, Color::white(), {{0, 0, 0}}}}},
        {"DrawCircle: a half ring of 100 segments from vtx through vty",
         [&](DrawAction& d) { d.DrawCircle(col, y, z); },
         {{PrimitiveKind::Lines, 200, col, {{0, 1, 0}, {0, std::cos(0.03141593f), std::sin(0.03141593f)}}}}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawAction draw;
        auto batches = collect([&] { c.draw(draw); });
        // The batch count has to match before the loop below uses one index for both lists.
        ASSERT_EQ(batches.size(), c.batches.size());
        for (std::size_t b = 0; b < batches.size(); ++b) {
            const Expected& e = c.batches[b];
            EXPECT_EQ(batches[b].kind, e.kind) << "batch " << b;
            ASSERT_EQ(batches[b].vertices.size(), e.vertices) << "batch " << b;
            for (const Color& color : batches[b].colors) ASSERT_TRUE(near(color, e.color)) << "batch " << b;
            // The bound is the length of the expected list, so that list must never be longer than
            // the vertex count asserted above.
            for (std::size_t v = 0; v < e.first.size(); ++v)
                EXPECT_TRUE(near(batches[b].vertices[v], e.first[v], 1e-6f))
                    << "batch " << b << " vertex " << v;
        }
    }
}

// Segment k starts at k * pi / 100. Vertex 100 opens segment 50, at pi / 2, and so lies on the
// second vector. The half ring ends at pi, on the negated first vector, and the full ring at 2 pi,
// back on the first.
TEST(DrawActionPrimitives, RingsAreHalfOrFullCirclesOfPiOverHundredSteps) {
    engine::testing::World world;
    for (bool full : {false, true}) {
        DrawAction draw;
        draw.FullcircleGizmo = full;
        auto batches = collect([&] { draw.DrawCircle(kRed, {2, 0, 0}, {0, 2, 0}); });
        ASSERT_EQ(batches.size(), 1u);
        const auto& v = batches[0].vertices;
        ASSERT_EQ(v.size(), full ? 400u : 200u);
        // The comparison is exact, so the shared end has to be the same value in both segments and
        // not merely close. The last segment has no successor, hence the bound of k + 2.
        for (std::size_t k = 0; k + 2 < v.size(); k += 2)
            ASSERT_EQ(v[k + 1], v[k + 2]) << "segment " << k / 2 << " starts where the previous one ended";
        EXPECT_TRUE(near(v[100], {0, 2, 0})) << "a quarter turn after 50 segments";
        EXPECT_TRUE(near(v.back(), full ? Vector3{2, 0, 0} : Vector3{-2, 0, 0}));
    }
}

TEST(DrawActionColours, StartTransparentAndNothingSelectedRestoresIdleWithOneMaterial) {
    engine::testing::World world;
    DrawAction draw;
    for (Color c : {draw.circleX, draw.circleY, draw.circleZ, draw.selX, draw.selY, draw.selZ, draw.panX,
                    draw.panY, draw.panZ})
        EXPECT_EQ(c, Color(0, 0, 0, 0));
    // The material does not exist until the idle colours are first restored.
    EXPECT_EQ(draw.ringMaterial(), nullptr);

    draw.NothingSelected();
    const auto material = draw.ringMaterial();
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->shader(), nullptr);
    EXPECT_EQ(material->shader()->name(), "Custom/GizmoShader");
    EXPECT_EQ(material->shader()->model(), engine::ShadingModel::Gizmo);
    EXPECT_FALSE(material->shader()->depthTest());
    EXPECT_TRUE(material->shader()->blend());

    for (int frame = 0; frame < 100; ++frame) {
        // One colour from each group and each axis is spoiled before every call, so the checks
        // after the loop cannot pass on values left from the first call.
        draw.selX = draw.panY = draw.circleZ = kSelected;
        draw.NothingSelected();
    }
    EXPECT_EQ(draw.ringMaterial(), material) << "later calls reuse the first material";
    // The two owners are the copy held by this test and the one inside the drawing object, so the
    // hundred calls left no further reference behind.
    EXPECT_EQ(material.use_count(), 2) << "no other material was kept alive";
    EXPECT_EQ(draw.circleX, kRed);
    EXPECT_EQ(draw.panX, kRed);
    EXPECT_EQ(draw.selX, kRed);
    EXPECT_EQ(draw.circleY, kGreen);
    EXPECT_EQ(draw.panY, kGreen);
    EXPECT_EQ(draw.selY, kGreen);
    EXPECT_EQ(draw.circleZ, kBlue);
    EXPECT_EQ(draw.panZ, kBlue);
    EXPECT_EQ(draw.selZ, kBlue);
}

// The rings over a target, seen from a camera placed in the test.
class DrawActionRings : public GizmoRig {
protected:
    // Restoring the idle colours comes before the render, because until then the colours are
    // transparent and there is no ring material. Besides the returned batches, the call leaves the
    // three facing vectors in CurVectors.
    std::vector<ImmediateBatch> rings(float spread = 0.5f, Vector3 matScal = Vector3::one()) {
        draw._Cam = &camera;
        draw.NothingSelected();
        return collect([&] { draw.RenderGizmos(target, spread, Matrix4x4::identity(), matScal); });
    }
    void cameraAt(Vector3 p) { cameraObject.transform().setPosition(p); }
    DrawAction draw;
};

// With the target at the origin, v is (5 + 1, 0, 0 + 1). Each facing vector is v with the part
// along the ring's own axis removed, scaled to the spread: for the X ring (0, 0, 1) becomes (0, 0,
// 0.5).
TEST_F(DrawActionRings, FaceTheCameraPointPlusOneOnXAndZ) {
    cameraAt({5, 0, 0});
    auto batches = rings(0.5f);
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].material, draw.ringMaterial());
    // v = (6, 0, 1): the X ring runs from (0, -0.5, 0) through (0, 0, 0.5).
    EXPECT_TRUE(near(CurVectors::rForward, {0, 0, 0.5f}));
    EXPECT_TRUE(near(batches[0].vertices.front(), {0, -0.5f, 0}));
    EXPECT_TRUE(near(batches[0].vertices[100], {0, 0, 0.5f}));
    EXPECT_TRUE(near(batches[0].vertices.back(), {0, 0.5f, 0}));
    const Color idle[3] = {kRed, kGreen, kBlue};
    for (std::size_t ring = 0; ring < 3; ++ring) {
        EXPECT_EQ(batches[ring].kind, PrimitiveKind::Lines);
        EXPECT_EQ(batches[ring].vertices.size(), 200u);
        EXPECT_EQ(batches[ring].colors.front(), idle[ring]);
    }
    // A vector of length 0.5 reaches a dot product of 0.5 with a unit vector only when both point
    // the same way.
    EXPECT_NEAR(Vector3::dot(CurVectors::uForward, Vector3{6, 0, 1}.normalized()), 0.5f, 1e-5f)
        << "the Y ring's drawn half points at the camera point";
}

// Removing the Y part of (0, 7, 0) leaves nothing to normalise, so the Y ring gets a zero facing
// vector and all its vertices fall on the target's centre. The X ring keeps (0, 7, 0) and its full
// size.
TEST_F(DrawActionRings, ARingWhoseAxisLineHoldsTheCameraPointCollapses) {
    cameraAt({-1, 7, -1});  // v = (0, 7, 0), on the Y axis
    auto batches = rings();
    EXPECT_EQ(CurVectors::uForward, Vector3::zero());
    for (Vector3 v : batches[1].vertices) ASSERT_TRUE(near(v, Vector3::zero()));
    EXPECT_GT(CurVectors::rForward.magnitude(), 0.4f);
}

TEST_F(DrawActionRings, GlobalModeUsesTheCameraPositionItselfAndNoTargetRotation) {
    cameraAt({5, 0, 0});
    target.transform().setPosition({100, 0, 0});
    // Here v is (5 + 1 - 100, 0, 1), or (-94, 0, 1), which points almost straight along -x.
    rings(1.0f);
    EXPECT_LT(CurVectors::uForward.x, -0.9f)
        << "local: the Y ring faces from the target toward the camera (-x)";

    draw.Global = true;
    target.transform().setRotation(Quaternion::euler(0, 90, 0));
    auto batches = rings(1.0f);
    // The target's position no longer enters: v is (6, 0, 1), whose normalised x is about 0.986.
    // Its part across the X axis is (0, 0, 1), as the next check expects.
    EXPECT_GT(CurVectors::uForward.x, 0.9f)
        << "global: it faces from the world origin toward the camera (+x)";
    EXPECT_TRUE(near(CurVectors::rForward, {0, 0, 1}));
    EXPECT_TRUE(near(batches[0].vertices.front(), Vector3{100, 0, 0} + Vector3{0, -1, 0}))
        << "drawn at the target without its rotation";
}

TEST_F(DrawActionRings, ATargetWithAZeroScaleStillFacesTheCamera) {
    cameraAt({5, 1, 3});
    target.transform().setPosition({1, 0, 0});
    target.transform().setRotation(Quaternion::euler(0, 30, 0));
    rings();
    // Copied by value, because the next render overwrites the shared vectors.
    const Vector3 expected[3] = {CurVectors::rForward, CurVectors::uForward, CurVectors::fForward};

    // A zero scale leaves the target's matrix without an inverse, so dividing by it would put
    // infinities or NaN into the facing vectors.
    target.transform().setLocalScale({0, 1, 1});
    auto batches = rings();
    const Vector3 actual[3] = {CurVectors::rForward, CurVectors::uForward, CurVectors::fForward};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(finite(actual[i]));
        EXPECT_TRUE(near(actual[i], expected[i])) << "ring " << i << " as if the scale were one";
    }
    for (const auto& b : batches)
        for (Vector3 v : b.vertices) ASSERT_TRUE(finite(v));
}

}  // namespace
}  // namespace gizmo::test
