// Texture2D pixels: clamped reads, ignored stray writes, unreadable textures, and PNG bytes that image
// files and loadImage agree on.
#include <gtest/gtest.h>

#include <stb_image.h>

#include "engine/render/null/null_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/testing/world.hpp"
#include "tests/math/expect.hpp"

namespace engine::testing {
namespace {

using engine::test::near;

// Every pixel a different colour, alpha included, so a swapped row or channel shows.
Texture2D gradient(int w, int h, TextureFormat format) {
    Texture2D t(w, h, format);
    // For the 4 by 3 texture used below, pixel (3, 2) gets red 121, green 122, blue 70 and alpha
    // 195. Up to 7 by 5 no channel leaves the byte range; beyond that the casts wrap and colours
    // may repeat.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t.setPixel(x, y,
                       Color::fromBytes(static_cast<unsigned char>(40 * x + 1),
                                        static_cast<unsigned char>(60 * y + 2),
                                        static_cast<unsigned char>(10 * x + 20 * y),
                                        static_cast<unsigned char>(255 - 30 * y)));
    return t;
}

TEST(Texture2D, ReadsClampToTheEdgeAndWritesOutsideAreIgnored) {
    World world;
    Texture2D t(3, 2);
    EXPECT_EQ(t.getPixel(1, 1), Color::clear()) << "a new RGBA texture is clear";
    // Opposite corners get different colours, so a clamped read shows which corner it landed on.
    t.setPixel(2, 1, Color::red());
    t.setPixel(0, 0, Color::blue());
    auto before = t.data();
    // Each pair is one step outside a side of the 3 by 2 texture. The whole buffer is compared
    // because, stored row by row, an unchecked write to (3, 0) would land on (0, 1).
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}}) t.setPixel(x, y, Color::green());
    EXPECT_EQ(t.data(), before);
    // Each coordinate is clamped on its own: (7, 9) and (2, 5) both become (2, 1), while (-4, -4)
    // and (-1, 0) become (0, 0).
    EXPECT_EQ(t.getPixel(7, 9), Color::red());
    EXPECT_EQ(t.getPixel(2, 5), Color::red());
    EXPECT_EQ(t.getPixel(-4, -4), Color::blue());
    EXPECT_EQ(t.getPixel(-1, 0), Color::blue());

    Texture2D rgb(2, 2, TextureFormat::RGB24);
    rgb.setPixel(1, 0, Color(1, 0, 0, 0.2f));
    EXPECT_EQ(rgb.getPixel(1, 0), Color::red()) << "RGB24 keeps no alpha";
    // Four pixels of three bytes make 12, so rows carry no padding.
    EXPECT_EQ(rgb.data().size(), 12u);

    // The count must be width times height, here 3 * 2 = 6; five colours are refused with a log
    // line and six are taken.
    t.setPixels(std::vector<Color>(5, Color::white()));
    EXPECT_TRUE(world.logged("expected 6 colours"));
    EXPECT_EQ(t.getPixel(2, 1), Color::red());
    t.setPixels(std::vector<Color>(6, Color::white()));
    EXPECT_EQ(t.getPixel(0, 0), Color::white());
}

TEST(Texture2D, AnUnreadableTextureReadsClearAfterOneLogLine) {
    World world;
    Texture2D t(2, 2);
    t.setPixel(0, 0, Color::red());
    t.setReadable(false);
    // This pixel was painted red, so the clear result comes from the refused read and not from its
    // content.
    EXPECT_EQ(t.getPixel(0, 0), Color::clear());
    EXPECT_EQ(t.getPixel(1, 1), Color::clear());
    // Two reads were refused but one line was logged, so a loop over the pixels does not flood the
    // log.
    EXPECT_EQ(world.logLines().size(), 1u);
}

TEST(Texture2D, PngBytesListTheTopRowFirstAndLoadBackUnchanged) {
    for (TextureFormat format : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        Texture2D original = gradient(4, 3, format);
        std::vector<std::uint8_t> png = original.encodeToPNG();
        ASSERT_FALSE(png.empty());

        int w = 0, h = 0, channels = 0;
        // Asking for four channels gives both formats the same byte layout; stb fills in alpha 255
        // for the RGB file, matching the opaque colour that getPixel returns.
        stbi_uc* decoded =
            stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 3);
        // The colour is taken before the decoded buffer is freed. Texture rows count upwards, so
        // the file's first pixel is (0, 2) in a texture three rows high.
        Color firstInFile = Color::fromBytes(decoded[0], decoded[1], decoded[2], decoded[3]);
        stbi_image_free(decoded);
        EXPECT_EQ(firstInFile, original.getPixel(0, 2)) << "the file starts with the texture's top row";

        auto loaded = Texture2D::loadImage(png);
        ASSERT_NE(loaded, nullptr);
        // The format is recovered from the PNG itself, as loadImage is given nothing but the
        // bytes.
        EXPECT_EQ(loaded->format(), format);
        EXPECT_EQ(loaded->width(), 4);
        EXPECT_EQ(loaded->height(), 3);
        // Equal bytes show that loading turns the rows back over after encoding wrote them top
        // first.
        EXPECT_EQ(loaded->data(), original.data());
    }
    // Empty input and bytes that are no image both give null.
    EXPECT_EQ(Texture2D::loadImage({}), nullptr);
    EXPECT_EQ(Texture2D::loadImage({'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}), nullptr);
}

// Reads go through the current backend; one that cannot read says so.
TEST(Texture2D, ReadPixelsAsksTheCurrentBackend) {
    World world;
    Texture2D t(4, 4);
    // No backend exists until enableRendering is called, so this read fails and logs the reason;
    // the later one fails although a backend is current.
    EXPECT_FALSE(t.readPixels({0, 0, 4, 4}, 0, 0));
    EXPECT_TRUE(world.logged("no render backend"));
    world.enableRendering();
    EXPECT_EQ(RenderBackend::current(), world.renderer());
    EXPECT_FALSE(t.readPixels({0, 0, 4, 4}, 0, 0)) << "the null backend has no pixels";
}

TEST(RenderTexture, TheActiveTargetIsSetAndCleared) {
    World world;  // the active target belongs to the running engine
    auto target = std::make_shared<RenderTexture>(32, 16);
    // A target made with just a width and height gets a 24-bit depth buffer.
    EXPECT_EQ(target->depthBits(), 24);
    RenderTexture::setActive(target);
    EXPECT_EQ(RenderTexture::active(), target);
    RenderTexture::setActive(nullptr);
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

}  // namespace
}  // namespace engine::testing
