// The GL backend inside the frame loop: the render system draws the camera and what its object's
// after-render callback drew, and presents the frame.
#include <gtest/gtest.h>

#include "engine/render/immediate.hpp"
#include "engine/render/render_system.hpp"
#include "tests/render_gl/gl_fixture.hpp"

namespace engine::testing {
namespace {

// Puts the render system into a headless world, runs one frame and checks both the pixels and the
// number of presents. The behaviour below draws a green square from its after-render callback, at
// z = 2, which is beyond the cube at the origin as seen from z = -3. The callback uses `gizmo`, so
// the test sets it before the frame runs.
struct DrawsSquare : Behaviour {
    std::shared_ptr<Material> gizmo;
    void onPostRender(Camera&) override {
        gizmo->setPass(0);
        Immediate::begin(PrimitiveKind::Quads);
        Immediate::color(Color::green());
        for (Vector3 v : {Vector3{-0.2f, -0.2f, 2}, {0.2f, -0.2f, 2}, {0.2f, 0.2f, 2}, {-0.2f, 0.2f, 2}})
            Immediate::vertex(v);
        Immediate::end();
    }
};

class FrameLoop : public GlTest {};

TEST_F(FrameLoop, AFrameDrawsTheSceneThenTheCamerasGizmosAndPresents) {
    RenderSystem renderSystem(world_.context(), *renderer_);
    world_.runtime().addSystem(renderSystem);

    auto target = std::make_shared<RenderTexture>(64, 64);
    Camera& camera = makeCamera({0, 0, -3}, Color::black(), target);
    camera.gameObject().addComponent<DrawsSquare>().gizmo = material("Custom/GizmoShader", Color::white());
    makeObject(Mesh::cube(), material("Unlit/Color", Color::red()));
    world_.frames(1);
    // The system is a local and the fixture's runtime outlives it, so it is taken out before the
    // test returns.
    world_.runtime().removeSystem(renderSystem);

    EXPECT_EQ(swaps_, 1);
    RenderTexture::setActive(target);
    Texture2D image = readAll(64, 64);
    EXPECT_EQ(bytes(image.getPixel(32, 32)), bytes(Color::green()));
    // Nine pixels above the centre is past the small square but still on the cube.
    EXPECT_EQ(bytes(image.getPixel(32, 41)), bytes(Color::red()));
    EXPECT_EQ(bytes(image.getPixel(1, 1)), bytes(Color::black()));
}

}  // namespace
}  // namespace engine::testing
