// Font atlases: each is as small as the glyphs allow, and one baked ahead on a worker is the one a request
// would have baked.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb_truetype.h>

#include "engine/assets/asset_paths.hpp"
#include "engine/ui/font.hpp"

namespace engine::testing {
namespace {

constexpr int kFirst = 32, kGlyphs = 224;

std::vector<unsigned char> fontFile() {
    std::ifstream in(Assets::root() / "fonts" / "DejaVuSans.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Whether stb's own baker places every glyph on a `side` x `side` bitmap.
bool stbFits(std::vector<unsigned char>& ttf, int pixelSize, int side) {
    std::vector<unsigned char> bitmap(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
    std::vector<stbtt_bakedchar> baked(kGlyphs);
    return stbtt_BakeFontBitmap(ttf.data(), 0, static_cast<float>(pixelSize), bitmap.data(), side, side,
                                kFirst, kGlyphs, baked.data()) > 0;
}

TEST(FontAtlases, IsTheSmallestPowerOfTwoSideOnWhichEveryGlyphFits) {
    std::vector<unsigned char> ttf = fontFile();
    ASSERT_FALSE(ttf.empty()) << "the build copies DejaVu Sans into the assets";
    Font font(ttf);
    // Every size a label commonly takes: a glyph that ends right at an edge shows an edge tested wrongly.
    for (int pixelSize = 1; pixelSize <= 128; ++pixelSize) {
        SCOPED_TRACE(pixelSize);
        const FontAtlas& atlas = font.atlas(pixelSize);
        ASSERT_TRUE(atlas.texture);
        const int side = atlas.texture->width();
        EXPECT_EQ(atlas.texture->height(), side);
        EXPECT_TRUE(stbFits(ttf, pixelSize, side));
        if (side > 64) {
            EXPECT_FALSE(stbFits(ttf, pixelSize, side / 2)) << "side " << side << " is not the smallest";
        }
    }
}

TEST(FontAtlases, BakedAheadIsTheAtlasARequestBakes) {
    std::vector<unsigned char> ttf = fontFile();
    ASSERT_FALSE(ttf.empty());
    Font ahead(ttf), onRequest(ttf);
    for (int pixelSize : {20, 84, 20, 999}) ahead.bakeAhead(pixelSize);
    for (int pixelSize : {20, 84, 256}) {
        SCOPED_TRACE(pixelSize);
        const FontAtlas& a = ahead.atlas(pixelSize);
        const FontAtlas& b = onRequest.atlas(pixelSize);
        ASSERT_TRUE(a.texture && b.texture);
        EXPECT_EQ(a.pixelSize, b.pixelSize);
        EXPECT_EQ(a.lineHeight, b.lineHeight);
        EXPECT_EQ(a.texture->data(), b.texture->data());
        ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
        for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
            EXPECT_EQ(a.glyphs[i].uv, b.glyphs[i].uv) << "glyph " << i;
            EXPECT_EQ(a.glyphs[i].advance, b.glyphs[i].advance) << "glyph " << i;
        }
        EXPECT_EQ(&ahead.atlas(pixelSize), &a) << "kept once taken";
    }
}

}  // namespace
}  // namespace engine::testing
