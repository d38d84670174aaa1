// Multisampling: a tilted white square on black gets blended edge pixels with two to eight samples and none
// without, and what a screenshot reads, mid-frame or after the swap, is the resolved image the window shows;
// a multisampled picture sampled mid-frame is resolved without taking the drawing camera off its target.
#include "tests/render_gl/gl_fixture.hpp"

namespace engine::testing {
namespace {

class Antialiasing : public GlTest {};

TEST_F(Antialiasing, EdgesAreSmoothedAndScreenshotsReadTheResolvedImage) {
    Camera& camera = makeCamera({0, 0, -3}, Color::black());
    GameObject& square = makeObject(Mesh::quad(), material("Unlit/Color", Color::white()));
    square.transform().setEulerAngles({0, 0, 27});
    renderer_->setKeepLastFrame(true);
    for (int samples : {0, 4, 2, 8}) {
        SCOPED_TRACE(samples);
        renderer_->setOptions({.shadows = false, .msaaSamples = samples});
        renderer_->beginFrame();
        renderer_->renderCamera(camera, world_.scene());
        const Texture2D during = readAll(kWindowWidth, kWindowHeight);
        renderer_->endFrame();
        const Texture2D after = readAll(kWindowWidth, kWindowHeight);
        EXPECT_EQ(during.data(), after.data());

        int blended = 0, white = 0;
        for (int y = 0; y < kWindowHeight; ++y)
            for (int x = 0; x < kWindowWidth; ++x) {
                const unsigned char r = after.getPixel(x, y).byte(0);
                blended += r > 24 && r < 232;
                white += r >= 232;
            }
        EXPECT_GT(white, 500) << "the square is drawn";
        if (samples == 0)
            EXPECT_EQ(blended, 0);
        else
            EXPECT_GT(blended, 20) << "its edges are smoothed";
    }
}

TEST_F(Antialiasing, ACameraSamplingAnotherCamerasPictureStillDrawsIntoItsOwnTarget) {
    renderer_->setOptions({.shadows = false, .msaaSamples = 4});
    constexpr int kSize = 32;
    auto first = std::make_shared<RenderTexture>(kSize, kSize);
    auto second = std::make_shared<RenderTexture>(kSize, kSize);
    Camera& picture = makeCamera({0, 0, -3}, Color::black(), first);
    makeObject(Mesh::cube(), material("Unlit/Color", Color::red()), {}, {4, 4, 1});
    // Far off, so neither camera sees the other's object.
    Camera& screen = makeCamera({100, 0, -3}, Color::blue(), second);
    auto showing = material("Unlit/Texture", Color::white());
    showing->setMainTexture(first);
    makeObject(Mesh::cube(), showing, {100, 0, 0}, {4, 4, 1});

    renderer_->beginFrame();
    renderer_->renderCamera(picture, world_.scene());
    renderer_->renderCamera(screen, world_.scene());
    RenderTexture::setActive(second);
    EXPECT_EQ(bytes(readAll(kSize, kSize).getPixel(kSize / 2, kSize / 2)), bytes(Color::red()));
    renderer_->endFrame();
}

}  // namespace
}  // namespace engine::testing
