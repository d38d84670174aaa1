// Reading pixels back: placement in the destination texture, the kept last frame, and PNG output.
#include <gtest/gtest.h>

#include "engine/render/ui_draw_list.hpp"
#include "tests/render_gl/gl_fixture.hpp"

namespace engine::testing {
namespace {

// Draws a known frame into the window, a red square on a plain background, and checks what comes
// back through readPixels. One test copies a small rectangle into an offset inside a larger
// texture; the other presents first, reads the kept frame and sends it through PNG encoding and
// decoding.
const Color kBackground{0.2f, 0.4f, 0.6f, 1};

class Readback : public GlTest {
protected:
    // A frame on the window: background, one red pixel square at (10, 10) of size 4.
    void drawFrame() {
        Camera& camera = makeCamera({0, 0, -10}, kBackground);
        renderer_->renderCamera(camera, world_.scene());
        UiDrawList list;
        list.quads.push_back({.rect = {10, 10, 4, 4}, .color = Color::red()});
        renderer_->drawUi(list);
    }
};

TEST_F(Readback, ASourceRectLandsAtTheDestinationOffset) {
    drawFrame();
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        Texture2D into(8, 8, format);
        // The 4x4 source fills x 2 to 5 and y 3 to 6, so (2, 3) and (5, 6) are its opposite
        // corners, while x = 1 and x = 6 lie just outside. bytes() leaves alpha out, so the same
        // checks serve both formats.
        ASSERT_TRUE(into.readPixels({10, 10, 4, 4}, 2, 3));
        EXPECT_EQ(bytes(into.getPixel(2, 3)), bytes(Color::red()));
        EXPECT_EQ(bytes(into.getPixel(5, 6)), bytes(Color::red()));
        EXPECT_EQ(bytes(into.getPixel(1, 3)), bytes(Color::clear())) << "left of the destination untouched";
        EXPECT_EQ(bytes(into.getPixel(6, 6)), bytes(Color::clear())) << "right of it untouched";
    }
}

TEST_F(Readback, AfterPresentingTheKeptLastFrameIsReadAndEncodesAsPng) {
    // Must be set before endFrame(), because a window's back buffer is undefined after a swap.
    renderer_->setKeepLastFrame(true);
    drawFrame();
    renderer_->endFrame();
    Texture2D shot = readAll(Screen::width(), Screen::height());
    EXPECT_EQ(bytes(shot.getPixel(11, 11)), bytes(Color::red()));
    EXPECT_EQ(bytes(shot.getPixel(30, 30)), bytes(kBackground));

    std::vector<std::uint8_t> png = shot.encodeToPNG();
    // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 length, 4 type, 13 data and 4
    // checksum. The fixed offsets read below stay within them.
    ASSERT_GT(png.size(), 33u);
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    auto be32 = [&](std::size_t at) {
        return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    };
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(be32(16), kWindowWidth);
    EXPECT_EQ(be32(20), kWindowHeight);
    auto decoded = Texture2D::loadImage(png);
    ASSERT_TRUE(decoded);
    // A vertical flip would put row 119 - 11 = 108 here, which is background.
    EXPECT_EQ(bytes(decoded->getPixel(11, 11)), bytes(Color::red()))
        << "rows stay bottom-up through the file";
}

}  // namespace
}  // namespace engine::testing
