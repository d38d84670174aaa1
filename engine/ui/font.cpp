// Font loading and atlas baking. The stb_truetype implementation is compiled once, in the render folder.
#include "engine/ui/font.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <stb_truetype.h>

#include "engine/assets/asset_paths.hpp"
#include "engine/core/log.hpp"
#include "engine/core/worker_launch.hpp"

namespace engine {
namespace {

// Supplies glyph measurements and a texture for each text size, baked from a TrueType file on
// first use and then kept. Font::standard reads the file once; atlas returns the cached result,
// collects one that bakeAhead started, or bakes on the spot. When no usable font is found,
// fixedAdvance gives measurements without a texture, so layout still works. Glyph tables share one
// layout: the slot is the codepoint minus kFirst, so 'A' (65) is slot 33.
constexpr std::uint32_t kFirst = 32;
constexpr int kGlyphCount = 256 - 32;  // printable ASCII and Latin-1
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Each file is opened at its end so that tellg gives its size. A file that is missing, empty or
// unreadable passes the turn to the next path, and an empty result means no font.
std::vector<unsigned char> readFontFile() {
    for (const std::filesystem::path& path :
         {Assets::root() / "fonts" / "DejaVuSans.ttf", std::filesystem::path(kSystemFont)}) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) continue;
        const std::streamoff size = in.tellg();
        if (size <= 0) continue;
        std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
        in.seekg(0);
        if (in.read(reinterpret_cast<char*>(bytes.data()), size)) return bytes;
    }
    log::warning(std::string("no UI font: neither assets/fonts/DejaVuSans.ttf nor ") + kSystemFont +
                 " exists; text is laid out with a fixed advance and not drawn (install fonts-dejavu-core)");
    return {};
}

// Whether stb's baker, which fills rows left to right with a pixel between glyphs and around the edge,
// places glyphs of these sizes on a `side` x `side` bitmap.
bool fitsInRows(const std::vector<std::pair<int, int>>& sizes, int side) {
    int x = 1, y = 1, bottom = 1;
    for (auto [width, height] : sizes) {
        // The comparisons must stay the same as stb's, or a side accepted here could leave glyphs
        // out of the bitmap. On a side of 64, glyphs 10 wide and 12 high start at x 1, 12, 23, 34
        // and 45; the sixth would reach 67, so it wraps to x 1, y 14.
        if (x + width + 1 >= side) y = bottom, x = 1;
        if (y + height + 1 >= side) return false;
        x += width + 1;
        bottom = std::max(bottom, y + height + 1);
    }
    return true;
}

// The smallest power-of-two side from 64 to 4096 that holds every glyph, found from their boxes, so the
// glyphs are drawn once, into the bitmap they stay in.
int atlasSide(const stbtt_fontinfo& info, float scale) {
    std::vector<std::pair<int, int>> sizes(kGlyphCount);
    for (int i = 0; i < kGlyphCount; ++i) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(kFirst) + i);
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        sizes[static_cast<std::size_t>(i)] = {x1 - x0, y1 - y0};
    }
    int side = 64;
    while (side < 4096 && !fitsInRows(sizes, side)) side *= 2;
    return side;
}

}  // namespace

const Glyph& FontAtlas::glyph(std::uint32_t codepoint) const {
    // The lower bound is tested first because the subtraction is unsigned and would wrap for
    // smaller codepoints. Anything outside the table is shown as a question mark, whose slot
    // exists because both atlas makers fill kGlyphCount entries.
    if (codepoint >= firstCodepoint && codepoint - firstCodepoint < glyphs.size())
        return glyphs[codepoint - firstCodepoint];
    return glyphs['?' - firstCodepoint];
}

Font& Font::standard() {
    static Font font(readFontFile());
    return font;
}

Font::Font(std::vector<unsigned char> ttf) : ttf_(std::move(ttf)) {
    stbtt_fontinfo info;
    if (!ttf_.empty() && !stbtt_InitFont(&info, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0))) {
        log::warning("the UI font file is not a TrueType font; text is laid out with a fixed advance");
        // Leaves the font in the same state as when no file was found.
        ttf_.clear();
    }
}

const FontAtlas& Font::atlas(int pixelSize) {
    // Sizes outside the range share the atlas of the nearest limit: 300 gives the one for 256.
    // bakeAhead clamps in the same way, so both use the same key.
    pixelSize = std::clamp(pixelSize, 1, 256);
    auto it = atlases_.find(pixelSize);
    if (auto ahead = baking_.find(pixelSize); it == atlases_.end() && ahead != baking_.end()) {
        // Waits if the worker is still baking, which costs no more than starting the same bake
        // again. A future gives its result only once, so it is erased right after.
        it = atlases_.emplace(pixelSize, ahead->second.get()).first;
        baking_.erase(ahead);
    }
    if (it == atlases_.end())
        it = atlases_.emplace(pixelSize, hasFile() ? bake(pixelSize) : fixedAdvance(pixelSize)).first;
    return it->second;
}

void Font::bakeAhead(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    // Skips sizes that are ready or under way. The worker reads ttf_ through this font, so those
    // bytes must not change while a bake runs.
    if (!hasFile() || atlases_.contains(pixelSize) || baking_.contains(pixelSize)) return;
    baking_.emplace(pixelSize, std::async(kWorkerLaunch, [this, pixelSize] { return bake(pixelSize); }));
}

// Derives everything from the size: at 20 pixels the ascent is 16, the line height 24 and every
// advance 10. No texture is set.
FontAtlas Font::fixedAdvance(int pixelSize) const {
    FontAtlas a;
    a.pixelSize = pixelSize;
    a.ascent = 0.8f * pixelSize;
    a.lineHeight = 1.2f * pixelSize;
    Glyph g;
    g.advance = 0.5f * pixelSize;
    a.glyphs.assign(kGlyphCount, g);
    return a;
}

FontAtlas Font::bake(int pixelSize) const {
    FontAtlas a;
    a.pixelSize = pixelSize;
    stbtt_fontinfo info;
    stbtt_InitFont(&info, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0));
    float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    a.ascent = ascent * scale;
    // stb gives the descent as a negative number, so subtracting it adds the part below the
    // baseline.
    a.lineHeight = (ascent - descent + gap) * scale;

    std::vector<stbtt_bakedchar> baked(kGlyphCount);
    const int side = atlasSide(info, scale);
    const auto width = static_cast<std::size_t>(side);
    std::vector<unsigned char> coverage(width * width);
    stbtt_BakeFontBitmap(ttf_.data(), 0, static_cast<float>(pixelSize), coverage.data(), side, side,
                         static_cast<int>(kFirst), kGlyphCount, baked.data());
    auto texture = std::make_shared<Texture2D>(side, side, TextureFormat::RGBA32);
    texture->setName("UI font " + std::to_string(pixelSize) + "px");
    // stb writes rows top first; the texture keeps them bottom first.
    for (std::size_t y = 0; y < width; ++y) {
        const unsigned char* in = coverage.data() + y * width;
        // Flips the rows: on a side of 64, row 0 from stb lands in row 63 of the texture.
        unsigned char* out = texture->data().data() + (width - 1 - y) * width * 4;
        for (std::size_t x = 0; x < width; ++x, out += 4) {
            // White everywhere, with the coverage in alpha, so the glyph's colour is left to
            // whoever draws it.
            out[0] = out[1] = out[2] = 255;
            out[3] = in[x];
        }
    }
    texture->apply();
    a.texture = texture;

    float inv = 1.0f / static_cast<float>(side);
    a.glyphs.resize(kGlyphCount);
    for (int i = 0; i < kGlyphCount; ++i) {
        const stbtt_bakedchar& b = baked[static_cast<std::size_t>(i)];
        Glyph& g = a.glyphs[static_cast<std::size_t>(i)];
        g.width = static_cast<float>(b.x1 - b.x0);
        g.height = static_cast<float>(b.y1 - b.y0);
        g.offsetX = b.xoff;
        // stb measures downwards from the baseline, so a yoff of -9 becomes a top 9 pixels above
        // it.
        g.top = -b.yoff;
        g.advance = b.xadvance;
        // The rectangle starts at the glyph's bottom edge, matching the flipped rows. With a side
        // of 64, y0 1 and y1 17, v starts at 47/64 and the height is 16/64, so the top is at
        // 63/64.
        g.uv = {b.x0 * inv, 1 - b.y1 * inv, g.width * inv, g.height * inv};
    }
    return a;
}

}  // namespace engine
