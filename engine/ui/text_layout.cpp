// Text layout over codepoints, measured with the atlas's advances.
#include "engine/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Malformed bytes become U+FFFD, which the atlas shows as '?'.
void decodeUtf8(std::string_view s, std::vector<std::uint32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a stray
        // continuation byte or a byte from 0xF8 up, neither of which can start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // The last byte of the sequence must lie inside the string, or the reads below would run
        // past its end. The added 1 keeps the test false for single bytes.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shifted mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 extra
        // bytes. E2 82 AC gives 2, then 0x82, then 0x20AC.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad continuation byte only the lead byte is skipped, so a valid character right
        // behind it is still decoded.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
}

struct Line {
    std::size_t begin = 0, end = 0;  // codepoint range, trailing break and spaces excluded
    float width = 0;
};

// Gives at least one line, even for empty text, and a '\n' at the very end adds an empty one. With
// every advance 10 and maxWidth 50, "aaa bb cc" breaks before "bb" (30 + 10 + 20 = 60) but keeps
// "cc" beside it (20 + 10 + 20 = 50).
void breakLines(const FontAtlas& atlas, const std::vector<std::uint32_t>& cps, float maxWidth, bool wrap,
                std::vector<Line>& lines) {
    lines.clear();
    Line line;
    float pen = 0;
    std::size_t i = 0;
    auto finish = [&](std::size_t end, float width) {
        line.end = end;
        line.width = width;
        lines.push_back(line);
    };
    while (i < cps.size()) {
        if (cps[i] == '\n') {
            finish(i, pen);
            line = Line{i + 1};
            pen = 0;
            ++i;
            continue;
        }
        // The next word and the spaces before it.
        std::size_t wordStart = i;
        float spaceWidth = 0;
        while (wordStart < cps.size() && cps[wordStart] == ' ')
            spaceWidth += atlas.glyph(' ').advance, ++wordStart;
        std::size_t wordEnd = wordStart;
        float wordWidth = 0;
        while (wordEnd < cps.size() && cps[wordEnd] != ' ' && cps[wordEnd] != '\n')
            wordWidth += atlas.glyph(cps[wordEnd]).advance, ++wordEnd;
        // A wrapped line starts at its word, so the spaces that led to the break are neither drawn nor
        // measured.
        bool lineHasText = i > line.begin;
        // The first word of a line is placed however wide it is, since a break there would only
        // leave an empty line. Spaces with no word after them never cause a wrap. The 0.01 leaves
        // room for rounding in the summed advances.
        if (wrap && lineHasText && wordEnd > wordStart && pen + spaceWidth + wordWidth > maxWidth + 0.01f) {
            finish(i, pen);
            line = Line{wordStart};
            pen = wordWidth;
        } else {
            pen += spaceWidth + wordWidth;
        }
        i = wordEnd;
    }
    finish(cps.size(), pen);
}

}  // namespace

// The parameter has no name because only its type matters: it picks the overload for this enum.
const std::vector<std::pair<std::string_view, TextAnchor>>& enumNames(TextAnchor) {
    static const std::vector<std::pair<std::string_view, TextAnchor>> names = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
    return names;
}

TextMetrics layoutText(const FontAtlas& atlas, std::string_view text, const Rect& rect,
                       const TextStyle& style, std::vector<UiQuad>* out) {
    // Kept per thread so that repeated layouts reuse the capacity; both helpers clear their output
    // first.
    thread_local std::vector<std::uint32_t> cps;
    thread_local std::vector<Line> lines;
    decodeUtf8(text, cps);
    breakLines(atlas, cps, rect.width, style.wrap, lines);

    TextMetrics m;
    m.lineCount = static_cast<int>(lines.size());
    m.height = atlas.lineHeight * static_cast<float>(lines.size());
    for (const Line& l : lines) m.width = std::max(m.width, l.width);
    if (!out || !atlas.texture) return m;

    // Relies on TextAnchor listing three columns per row: LowerCenter is 7, so column 1 and row 2.
    int column = static_cast<int>(style.alignment) % 3;  // 0 left, 1 centre, 2 right
    int row = static_cast<int>(style.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    // y grows upwards and lines are stacked down from here. For a rect from 0 to 100 and a text
    // height of 40, top is 100, 70 or 40.
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + m.height / 2 : rect.yMin() + m.height;
    // The caret stands before a codepoint, on the last line starting at or before it; after the spaces a
    // wrap dropped it stands at that line's end.
    std::size_t caret = cps.size() + 1;
    if (style.caret != std::string_view::npos) {
        thread_local std::vector<std::uint32_t> before;
        // The style counts bytes but lines count codepoints; decoding the prefix converts one to
        // the other, so offset 2, just after "é", becomes 1.
        decodeUtf8(text.substr(0, std::min(style.caret, text.size())), before);
        caret = before.size();
    }
    auto drawCaret = [&](float x, float lineTop) {
        const float width = std::max(1.0f, std::round(atlas.lineHeight / 16));
        UiQuad q;
        q.rect = {x - width / 2, lineTop - atlas.lineHeight, width, atlas.lineHeight};
        q.color = style.color;
        q.clip = style.clip;
        out->push_back(std::move(q));
    };
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float pen = column == 0   ? rect.x
                    : column == 1 ? rect.center().x - l.width / 2
                                  : rect.xMax() - l.width;
        float lineTop = top - atlas.lineHeight * static_cast<float>(li);
        float baseline = lineTop - atlas.ascent;
        // If "ab   cd" wraps before "cd", the lines begin at 0 and 5, so carets 3 and 4, inside
        // the dropped spaces, belong to the first line.
        const bool caretHere = caret >= l.begin && (li + 1 == lines.size() || caret < lines[li + 1].begin);
        for (std::size_t i = l.begin; i < l.end; ++i) {
            if (caretHere && i == caret) drawCaret(pen, lineTop);
            const Glyph& g = atlas.glyph(cps[i]);
            if (g.width > 0 && g.height > 0) {
                UiQuad q;
                q.rect = {pen + g.offsetX, baseline + g.top - g.height, g.width, g.height};
                q.color = style.color;
                q.texture = atlas.texture;
                q.uv = g.uv;
                q.clip = style.clip;
                out->push_back(std::move(q));
            }
            pen += g.advance;
        }
        // The loop stops short of l.end, so a caret at or after it is drawn here, where pen has
        // passed the last glyph.
        if (caretHere && caret >= l.end && caret <= cps.size()) drawCaret(pen, lineTop);
    }
    return m;
}

}  // namespace engine
