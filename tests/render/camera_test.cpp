// Camera geometry: rays through pixels and back, viewport conversions, the projection's depth range and
// frustum shape, and which camera is the main one.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/testing/world.hpp"
#include "tests/math/expect.hpp"

namespace engine::testing {
namespace {

using engine::test::near;

// Checks camera geometry by round trips: a pixel is turned into a ray or a world point, which is
// projected back and has to land where it began. The fixture holds the screen at 800 by 600 while
// a test runs, which fixes expected values such as (400, 300) for the centre. The last test leaves
// geometry aside and follows which camera main() picks as cameras are tagged, switched off and
// destroyed.
class CameraGeometry : public ::testing::Test {
protected:
    // The size is static and outlives the test, so TearDown sets it again for whatever runs next
    // in the process.
    void SetUp() override { Screen::setSize(800, 600); }
    void TearDown() override { Screen::setSize(1280, 720); }

    Camera& makeCamera(Vector3 position, Vector3 euler) {
        auto& go = world.create("Camera");
        go.transform().setPosition(position);
        go.transform().setEulerAngles(euler);
        return go.addComponent<Camera>();
    }

    World world;
};

struct Pose {
    Vector3 position, euler;
};

// The last pose mixes three angles, so a wrong rotation order that the simpler poses hide shows up
// there.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{1, 2, -10}, {0, 90, 0}},
    {{-3, 5, 4}, {30, -45, 10}},
};

TEST_F(CameraGeometry, ThePointsOfAPixelsRayProjectBackOntoThatPixel) {
    for (const Pose& pose : kPoses) {
        Camera& cam = makeCamera(pose.position, pose.euler);
        for (Vector3 pixel :
             {Vector3{400, 300, 0}, Vector3{0, 0, 0}, Vector3{799, 10, 0}, Vector3{123, 577, 0}}) {
            Ray ray = cam.screenPointToRay(pixel);
            EXPECT_TRUE(near(ray.origin, pose.position)) << "the ray starts at the camera";
            EXPECT_NEAR(ray.direction.magnitude(), 1, 1e-5);
            for (float distance : {0.5f, 7.0f, 300.0f}) {
                Vector3 point = ray.getPoint(distance);
                Vector3 back = cam.worldToScreenPoint(point);
                EXPECT_NEAR(back.x, pixel.x, 1e-2) << "pose " << pose.euler << " distance " << distance;
                EXPECT_NEAR(back.y, pixel.y, 1e-2);
                // A ray through a corner slants away from forward, so its depth is smaller than
                // `distance`; the two agree at the centre pixel.
                EXPECT_NEAR(back.z, Vector3::dot(point - pose.position, cam.transform().forward()), 1e-3)
                    << "z is the distance along the camera's forward axis";
            }
            Vector3 world5 = cam.screenToWorldPoint({pixel.x, pixel.y, 5});
            EXPECT_NEAR(Vector3::dot(world5 - pose.position, cam.transform().forward()), 5, 1e-4);
            EXPECT_TRUE(near(cam.worldToScreenPoint(world5), {pixel.x, pixel.y, 5}, 1e-2f));
        }
    }
}

TEST_F(CameraGeometry, TheCentrePixelLooksAlongForwardAndEdgesSpanTheFieldOfView) {
    Camera& ahead = makeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(near(ahead.screenPointToRay({400, 300, 0}).direction, Vector3::forward()));
    Camera& turned = makeCamera({2, 0, 0}, {0, 90, 0});
    EXPECT_TRUE(near(turned.screenPointToRay({400, 300, 0}).direction, Vector3::right()))
        << "a camera turned 90 degrees about y looks along +x";
    // The camera stands at x = 2 looking along +x, so x = 12 is 10 ahead of it: the centre pixel
    // at depth 10.
    EXPECT_TRUE(near(turned.worldToScreenPoint({12, 0, 0}), {400, 300, 10}, 1e-3f));

    // The field of view is vertical: the top edge is fieldOfView/2 above forward; the right edge follows
    // from the aspect ratio, and right on the screen is the camera's right.
    ahead.fieldOfView = 90;
    // Half of 90 degrees is 45 and tan 45 = 1, so y/z is 1 at the top edge and x/z is 800/600 =
    // 1.333 at the right one. Dividing by z makes the ray's length irrelevant.
    Vector3 topRight = ahead.viewportPointToRay({1, 1, 0}).direction;
    EXPECT_NEAR(topRight.y / topRight.z, 1, 1e-5);
    EXPECT_NEAR(topRight.x / topRight.z, 800.0f / 600.0f, 1e-5);
    EXPECT_GT(ahead.worldToScreenPoint({1, 0, 5}).x, 400);
    EXPECT_GT(ahead.worldToScreenPoint({0, 1, 5}).y, 300) << "screen y grows upwards";
}

TEST_F(CameraGeometry, ProjectionMapsNearAndFarToTheGlDepthRangeAndAgreesWithScreenPoints) {
    Camera& cam = makeCamera({1, 2, 3}, {10, 20, 0});
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = 200;
    Matrix4x4 viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
    for (auto [viewport, depth] :
         {std::pair{Vector3{0.5f, 0.5f, 0.5f}, -1.0f}, std::pair{Vector3{0.2f, 0.9f, 200}, 1.0f}}) {
        // The viewport z is a depth, so 0.5 lies on the near plane and 200 on the far one.
        // Viewport x 0.2 is clip x -0.6, and (-0.6 + 1) / 2 gives 0.2 back.
        Vector3 ndc = viewProjection.multiplyPoint(cam.viewportToWorldPoint(viewport));
        EXPECT_NEAR(ndc.z, depth, 1e-4);
        EXPECT_NEAR((ndc.x + 1) / 2, viewport.x, 1e-4) << "clip x/y agree with the viewport point";
        EXPECT_NEAR((ndc.y + 1) / 2, viewport.y, 1e-4);
    }
    Vector3 inCamera = cam.worldToCameraMatrix().multiplyPoint3x4(cam.transform().position() +
                                                                  cam.transform().forward() * 4);
    EXPECT_TRUE(near(inCamera, {0, 0, 4}, 1e-4f)) << "the view frame looks down +z";
}

TEST_F(CameraGeometry, ViewportAndScreenPointsScaleByTheTargetSize) {
    Camera& cam = makeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(near(cam.screenToViewportPoint({200, 150, 3}), {0.25f, 0.25f, 3}));
    EXPECT_TRUE(near(cam.viewportToScreenPoint({0.5f, 1, -2}), {400, 600, -2}));
    // From here the texture's 64 by 32 replaces the screen size, so the aspect is 2 and the centre
    // becomes (32, 16).
    cam.targetTexture = std::make_shared<RenderTexture>(64, 32);
    EXPECT_EQ(cam.pixelWidth(), 64);
    EXPECT_EQ(cam.pixelHeight(), 32);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
    EXPECT_TRUE(near(cam.viewportToScreenPoint({0.5f, 0.5f, 1}), {32, 16, 1}));
}

TEST_F(CameraGeometry, MainIsTheFirstEnabledCameraTaggedMainCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    // The three unsuitable cameras are made before `first`, and each fails one condition, so
    // leaving out a check would make main() return one of them.
    Camera& untagged = makeCamera({}, {});
    Camera& disabled = makeCamera({}, {});
    Camera& inactive = makeCamera({}, {});
    Camera& first = makeCamera({}, {});
    Camera& second = makeCamera({}, {});
    for (Camera* c : {&disabled, &inactive, &first, &second}) c->gameObject().setTag("MainCamera");
    disabled.setEnabled(false);
    inactive.gameObject().setActive(false);
    (void)untagged;
    EXPECT_EQ(Camera::main(), &first);
    // The immediate form takes effect without a frame, so the next lookup already passes on to
    // `second`. The reference `first` must not be used after this.
    destroyImmediate(first.gameObject());
    EXPECT_EQ(Camera::main(), &second);
}

}  // namespace
}  // namespace engine::testing
