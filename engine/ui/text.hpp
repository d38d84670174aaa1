// Text: a label drawn with the UI font at its size in canvas units, wrapped and aligned in its rectangle.
// Labels let the pointer through by default, so a button's caption never hides the button.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/graphic.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {

class Text : public Graphic {
public:
    Text();

    std::string text;
    int fontSize = 14;  // canvas units; drawn at fontSize times the canvas scale in pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    // A byte offset into text before which a caret bar is drawn (an input field sets it while it is being
    // edited); npos: none. Not scene data.
    std::size_t caret = std::string::npos;

    void setText(const std::string& value) { text = value; }
    // Lays the text out again only when it, its style or its placement changed since the last call.
    void populate(UiDrawList& list, const GraphicPlacement& place) const override;
    bool changedSinceDrawn() const override;
    // The laid-out size at a canvas scale of `scale`, pixels.
    TextMetrics measure(const Rect& screenRect, float scale = 1) const;
    // The pixel size of the font atlas the label is drawn with at a canvas scale of `scale`.
    int atlasPixelSize(float scale) const;

    static void describe(TypeInfo<Text>& t);

private:
    // The glyph quads of the last layout and what it was made from.
    struct GlyphRun {
        std::string text;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;
        std::size_t caret = std::string::npos;
        Color color, tint;
        GraphicPlacement place;
        bool valid = false;
        std::vector<UiQuad> quads;
    };
    mutable GlyphRun run_;
};

}  // namespace engine
