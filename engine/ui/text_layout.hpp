// Text layout: line breaks at '\n', greedy word wrap within the rect's width, alignment in the rect, one
// quad per visible glyph with its texture coordinates in the font atlas, and an optional caret bar.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/ui_draw_list.hpp"
#include "engine/ui/font.hpp"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
const std::vector<std::pair<std::string_view, TextAnchor>>& enumNames(TextAnchor);

struct TextStyle {
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color = Color::black();
    bool wrap = true;
    Rect clip;                                   // pixels; zero size: none
    std::size_t caret = std::string_view::npos;  // byte offset before which a caret bar is drawn; npos: none
};

struct TextMetrics {
    int lineCount = 0;
    float width = 0;   // the widest line, pixels
    float height = 0;  // lines times the line height
};

// Lays `text` (UTF-8) out in `rect` (pixels, origin bottom-left). Glyph quads are appended to `out` when it
// is given and the atlas has a texture; the metrics come back either way.
TextMetrics layoutText(const FontAtlas& atlas, std::string_view text, const Rect& rect,
                       const TextStyle& style, std::vector<UiQuad>* out);

}  // namespace engine
