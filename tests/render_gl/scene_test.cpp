// The forward pass: clearing, unlit and lit meshes, face winding, and GPU copies following edits.
#include <gtest/gtest.h>

#include "tests/render_gl/gl_fixture.hpp"

namespace engine::testing {
namespace {

constexpr int kSize = 64;
const Color kBackground{0.2f, 0.4f, 0.6f, 1};

class ScenePass : public GlTest {
protected:
    // Renders the world through a camera 3 units in front of the origin into a fresh render texture.
    Texture2D render() {
        auto target = std::make_shared<RenderTexture>(kSize, kSize);
        Camera& camera = makeCamera({0, 0, -3}, kBackground, target);
        renderer_->renderCamera(camera, world_.scene());
        RenderTexture::setActive(target);
        return readAll(kSize, kSize);
    }
};

TEST_F(ScenePass, UnlitCubeFillsTheCentreAndTheBackgroundFillsTheCorners) {
    makeObject(Mesh::cube(), material("Unlit/Color", Color::red()));
    Texture2D image = render();
    EXPECT_EQ(bytes(image.getPixel(kSize / 2, kSize / 2)), bytes(Color::red()));
    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
        EXPECT_EQ(bytes(image.getPixel(x, y)), bytes(kBackground)) << x << "," << y;
}

// A light shining the way the camera looks lights the face turned to the camera. Drawn inside out, the
// camera would see the far face's back (unlit) instead; a mirroring scale must not turn the cube inside out.
struct LitCase {
    const char* name;
    Vector3 scale;
};
class LitCube : public ScenePass, public ::testing::WithParamInterface<LitCase> {};

TEST_P(LitCube, TheFaceTowardsTheCameraIsLitAndTheRestIsNot) {
    makeObject(Mesh::cube(), material("Standard", Color::white()), {}, GetParam().scale);
    GameObject& sun = world_.create("Sun");
    sun.addComponent<Light>();
    Texture2D lit = render();
    // Full sun plus the sky's ambient, through the tone map's shoulder.
    EXPECT_GT(lit.getPixel(kSize / 2, kSize / 2).r, 0.88f);

    sun.transform().setEulerAngles({0, 180, 0});  // now from behind the cube: only ambient reaches the camera
    Texture2D unlit = render();
    EXPECT_LT(unlit.getPixel(kSize / 2, kSize / 2).r, 0.45f);
    EXPECT_GT(unlit.getPixel(kSize / 2, kSize / 2).r, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Scales, LitCube,
                         ::testing::Values(LitCase{"Unit", {1, 1, 1}}, LitCase{"MirroredX", {-1, 1, 1}},
                                           LitCase{"MirroredXYZ", {-1, -1, -1}}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(ScenePass, NearerObjectsHideFartherOnesWhateverTheDrawOrder) {
    makeObject(Mesh::cube(), material("Unlit/Color", Color::green()), {0, 0, 2});
    makeObject(Mesh::cube(), material("Unlit/Color", Color::red()), {0, 0, 0});
    EXPECT_EQ(bytes(render().getPixel(kSize / 2, kSize / 2)), bytes(Color::red()));
}

TEST_F(ScenePass, DisabledRenderersAndInactiveObjectsAreNotDrawn) {
    makeObject(Mesh::cube(), material("Unlit/Color", Color::red()))
        .getComponent<MeshRenderer>()
        ->setEnabled(false);
    makeObject(Mesh::cube(), material("Unlit/Color", Color::green())).setActive(false);
    EXPECT_EQ(bytes(render().getPixel(kSize / 2, kSize / 2)), bytes(kBackground));
}

TEST_F(ScenePass, GpuCopiesFollowMeshAndTextureEdits) {
    auto mesh = Mesh::quad();
    mesh->colors.assign(mesh->vertices.size(), Color::red());
    mesh->markChanged();
    makeObject(mesh, material("Unlit/VertexColor", Color::white()));
    // Seen from the camera the quad faces it (it faces -z), so it is drawn.
    EXPECT_EQ(bytes(render().getPixel(kSize / 2, kSize / 2)), bytes(Color::red()));
    mesh->colors.assign(mesh->vertices.size(), Color::green());
    mesh->markChanged();
    EXPECT_EQ(bytes(render().getPixel(kSize / 2, kSize / 2)), bytes(Color::green()));

    auto texture = std::make_shared<Texture2D>(1, 1);
    texture->setPixel(0, 0, Color::blue());
    texture->apply();
    auto textured = material("Unlit/Texture", Color::white());
    textured->setMainTexture(texture);
    makeObject(Mesh::cube(), textured, {0, 0, -1.5f}, {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(bytes(render().getPixel(kSize / 2, kSize / 2)), bytes(Color::blue()));
    texture->setPixel(0, 0, Color::yellow());
    texture->apply();
    EXPECT_EQ(bytes(render().getPixel(kSize / 2, kSize / 2)), bytes(Color::yellow()));
}

// Many renderers of one mesh and material are drawn from one merged copy; it must follow a member that moves.
TEST_F(ScenePass, AMovedMemberOfAMergedGroupIsDrawnWhereItNowIs) {
    auto shared = material("Unlit/Color", Color::red());
    auto cube = Mesh::cube();
    std::vector<GameObject*> row;
    for (int i = 0; i < 12; ++i)
        row.push_back(
            &makeObject(cube, shared, {-1.1f + 0.2f * static_cast<float>(i), 0, 0}, {0.1f, 0.1f, 0.1f}));
    auto target = std::make_shared<RenderTexture>(kSize, kSize);
    Camera& camera = makeCamera({0, 0, -3}, kBackground, target);
    auto pixelAt = [&](Vector3 world) {
        renderer_->renderCamera(camera, world_.scene());
        RenderTexture::setActive(target);
        Vector3 p = camera.worldToScreenPoint(world);
        return bytes(readAll(kSize, kSize).getPixel(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    const Vector3 before = row[5]->transform().position(), after{0, 0.6f, 0};
    EXPECT_EQ(pixelAt(before), bytes(Color::red()));
    EXPECT_EQ(pixelAt(after), bytes(kBackground));
    row[5]->transform().setPosition(after);
    EXPECT_EQ(pixelAt(before), bytes(kBackground));
    EXPECT_EQ(pixelAt(after), bytes(Color::red()));
    // Neighbours moved in the same frame, beside members that stood still.
    const Vector3 low{-0.6f, -0.6f, 0}, lower{0.6f, -0.6f, 0};
    row[8]->transform().setPosition(low);
    row[9]->transform().setPosition(lower);
    EXPECT_EQ(pixelAt(low), bytes(Color::red()));
    EXPECT_EQ(pixelAt(lower), bytes(Color::red()));
    EXPECT_EQ(pixelAt(row[7]->transform().position()), bytes(Color::red())) << "a member that stood still";
    EXPECT_EQ(pixelAt(row[10]->transform().position()), bytes(Color::red())) << "a member that stood still";
    row[6]->setActive(false);
    EXPECT_EQ(pixelAt(row[6]->transform().position()), bytes(kBackground)) << "a member that left the group";
}

TEST_F(ScenePass, AMeshIndexingPastItsVerticesIsReportedAndSkipped) {
    auto broken = std::make_shared<Mesh>();
    broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    broken->triangles = {0, 1, 7};
    broken->markChanged();
    makeObject(broken, material("Unlit/Color", Color::red()));
    EXPECT_EQ(bytes(render().getPixel(kSize / 2, kSize / 2)), bytes(kBackground));
    EXPECT_TRUE(world_.logged("indexes vertex 7 of 3"));
}

TEST_F(ScenePass, SubMeshSlotsOverlayTheFirstMaterial) {
    GameObject& cube = makeObject(Mesh::cube(), material("Unlit/Color", Color::red()));
    auto overlay = material("Custom/GizmoShader", Color{0, 0, 1, 0.5f});
    cube.getComponent<MeshRenderer>()->sharedMaterials.push_back(overlay);
    Color seen = render().getPixel(kSize / 2, kSize / 2);
    EXPECT_NEAR(seen.r, 0.5f, 0.02f);
    EXPECT_NEAR(seen.b, 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine::testing
