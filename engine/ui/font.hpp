// Font: DejaVu Sans baked by stb_truetype into one atlas texture per pixel size (white, coverage in alpha).
// Without a font file the font still measures text with a fixed advance, so layout keeps working.
#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.hpp"

namespace engine {

struct Glyph {
    Rect uv;          // in the atlas, texture coordinates (v up, like the texture's rows)
    float width = 0;  // pixels
    float height = 0;
    float offsetX = 0;  // from the pen position to the glyph's left edge
    float top = 0;      // from the baseline up to the glyph's top edge
    float advance = 0;
};

struct FontAtlas {
    int pixelSize = 0;
    float ascent = 0;  // pixels above the baseline
    float lineHeight = 0;
    std::shared_ptr<Texture2D> texture;  // nullptr when no font file was found
    std::uint32_t firstCodepoint = 32;
    std::vector<Glyph> glyphs;

    // The glyph for a codepoint, '?' for ones the atlas lacks; a fixed-advance box without a font file.
    const Glyph& glyph(std::uint32_t codepoint) const;
};

class Font {
public:
    // The UI's font: assets/fonts/DejaVuSans.ttf, else the system copy; loaded on first use.
    static Font& standard();
    explicit Font(std::vector<unsigned char> ttf);

    bool hasFile() const { return !ttf_.empty(); }
    // The atlas for text `pixelSize` pixels high (clamped to 1..256), baked on first request.
    const FontAtlas& atlas(int pixelSize);
    // Starts baking that atlas on a worker, unless it is baked or on its way; atlas() then waits for it
    // rather than baking it again. The worker only reads the font; both calls belong to one thread.
    void bakeAhead(int pixelSize);

private:
    FontAtlas bake(int pixelSize) const;
    FontAtlas fixedAdvance(int pixelSize) const;

    std::vector<unsigned char> ttf_;
    std::map<int, FontAtlas> atlases_;
    std::map<int, std::future<FontAtlas>> baking_;
};

}  // namespace engine
