// Text drawing through the shared font atlases.
#include "engine/ui/text.hpp"

#include <cmath>
#include <cstring>

#include "engine/core/type_registry.hpp"

namespace engine {
namespace {
// Atlas sizes are whole pixels, rounded to nearest with halves going up for positive sizes: 14 at
// scale 1.25 is 17.5 and becomes 18.
int pixelSize(int fontSize, float scale) {
    return static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
}
}  // namespace

Text::Text() {
    raycastTarget = false;
    color = Color::black();
}

// Covers the label's own fields only; populate compares the placement itself. The size test must
// precede memcmp, which reads text.size() bytes from both strings.
bool Text::changedSinceDrawn() const {
    const GlyphRun& r = run_;
    // The scalars first, and the characters only when the lengths agree: most frames change nothing.
    return !r.valid || r.fontSize != fontSize || r.alignment != alignment || r.wrap != wrap ||
           r.caret != caret || r.color != color || r.tint != tint || r.text.size() != text.size() ||
           std::memcmp(r.text.data(), text.data(), text.size()) != 0;
}

void Text::populate(UiDrawList& list, const GraphicPlacement& place) const {
    GlyphRun& r = run_;
    if (changedSinceDrawn() || !(r.place.rect == place.rect) || r.place.scale != place.scale ||
        !(r.place.clip == place.clip)) {
        // The old quad vector is moved out and handed back below, so its storage survives the
        // replacement of the whole run and can be reused.
        std::vector<UiQuad> quads = std::move(r.quads);
        quads.clear();
        r = {text, fontSize, alignment, wrap, caret, color, tint, place, true, std::move(quads)};
        // Empty text is still laid out when a caret is set, so that an empty input field can show
        // it.
        if (!text.empty() || caret != std::string::npos) {
            TextStyle style{alignment, drawColor(), wrap, place.clip, caret};
            layoutText(Font::standard().atlas(pixelSize(fontSize, place.scale)), text, place.rect, style,
                       &r.quads);
        }
    }
    // The quads are copied, since the cached run must stay intact for later calls.
    list.quads.insert(list.quads.end(), r.quads.begin(), r.quads.end());
}

// Passes no quad output, clip or caret and leaves the cached run alone, so measuring does not
// disturb what populate will draw.
TextMetrics Text::measure(const Rect& screenRect, float scale) const {
    TextStyle style{alignment, color, wrap, {}};
    return layoutText(Font::standard().atlas(pixelSize(fontSize, scale)), text, screenRect, style, nullptr);
}

// Shares pixelSize with populate, so both name the same atlas for a given scale.
int Text::atlasPixelSize(float scale) const {
    return pixelSize(fontSize, scale);
}

void Text::describe(TypeInfo<Text>& t) {
    t.base<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .method("setText", &Text::setText);
}

}  // namespace engine
