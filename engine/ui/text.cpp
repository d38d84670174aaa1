// Text drawing through the shared font atlases.
#include "engine/ui/text.hpp"

#include <cmath>

#include "engine/core/type_registry.hpp"

namespace engine {
namespace {
int pixelSize(int fontSize, float scale) {
    return static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
}
}  // namespace

Text::Text() {
    raycastTarget = false;
    color = Color::black();
}

void Text::populate(UiDrawList& list, const GraphicPlacement& place) const {
    if (text.empty() && caret == std::string::npos) return;
    TextStyle style{alignment, drawColor(), wrap, place.clip, caret};
    layoutText(Font::standard().atlas(pixelSize(fontSize, place.scale)), text, place.rect, style,
               &list.quads);
}

TextMetrics Text::measure(const Rect& screenRect, float scale) const {
    TextStyle style{alignment, color, wrap, {}};
    return layoutText(Font::standard().atlas(pixelSize(fontSize, scale)), text, screenRect, style, nullptr);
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
