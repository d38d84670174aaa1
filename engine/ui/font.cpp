// Font loading and atlas baking. The stb_truetype implementation is compiled once, in the render folder.
#include "engine/ui/font.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/assets/asset_paths.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr std::uint32_t kFirst = 32;
constexpr int kGlyphCount = 256 - 32;  // printable ASCII and Latin-1
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<unsigned char> readFontFile() {
    for (const std::filesystem::path& path :
         {Assets::root() / "fonts" / "DejaVuSans.ttf", std::filesystem::path(kSystemFont)}) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        if (!bytes.empty()) return bytes;
    }
    log::warning(std::string("no UI font: neither assets/fonts/DejaVuSans.ttf nor ") + kSystemFont +
                 " exists; text is laid out with a fixed advance and not drawn (install fonts-dejavu-core)");
    return {};
}

}  // namespace

const Glyph& FontAtlas::glyph(std::uint32_t codepoint) const {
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
        ttf_.clear();
    }
}

const FontAtlas& Font::atlas(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    auto it = atlases_.find(pixelSize);
    if (it == atlases_.end())
        it = atlases_.emplace(pixelSize, hasFile() ? bake(pixelSize) : fixedAdvance(pixelSize)).first;
    return it->second;
}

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
    a.lineHeight = (ascent - descent + gap) * scale;

    std::vector<stbtt_bakedchar> baked(kGlyphCount);
    std::vector<unsigned char> coverage;
    int side = 64;
    for (;; side *= 2) {
        coverage.assign(static_cast<std::size_t>(side) * side, 0);
        if (stbtt_BakeFontBitmap(ttf_.data(), 0, static_cast<float>(pixelSize), coverage.data(), side, side,
                                 static_cast<int>(kFirst), kGlyphCount, baked.data()) > 0 ||
            side >= 4096)
            break;
    }
    auto texture = std::make_shared<Texture2D>(side, side, TextureFormat::RGBA32);
    texture->setName("UI font " + std::to_string(pixelSize) + "px");
    auto& data = texture->data();
    // stb writes rows top first; the texture keeps them bottom first.
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            std::size_t to = (static_cast<std::size_t>(side - 1 - y) * side + x) * 4;
            data[to] = data[to + 1] = data[to + 2] = 255;
            data[to + 3] = coverage[static_cast<std::size_t>(y) * side + x];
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
        g.top = -b.yoff;
        g.advance = b.xadvance;
        g.uv = {b.x0 * inv, 1 - b.y1 * inv, g.width * inv, g.height * inv};
    }
    return a;
}

}  // namespace engine
