// Graphic: the base of every UI element that draws (Image, Text) and can be hit by the pointer.
#pragma once

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace engine {

template <class T>
class TypeInfo;
class RectTransform;

// Where one graphic draws this frame, as the UI tree computed it.
struct GraphicPlacement {
    Rect rect;        // screen pixels, origin bottom-left
    float scale = 1;  // pixels per canvas unit
    Rect clip;        // pixels; zero size: none
};

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    // Only raycast targets are hit by the pointer; the others let it through to what lies below.
    bool raycastTarget = true;
    // Multiplied into the colour by the selectable that uses this graphic (highlight, press, disabled);
    // not scene data.
    Color tint = Color::white();

    // Appends this graphic's quads.
    virtual void populate(UiDrawList& list, const GraphicPlacement& place) const;
    // Whether populate would now append other quads than at its last call, at the same placement. The UI
    // keeps each graphic's quads between frames and draws again only those for which this is true, so a
    // type that draws from more values than the colour compares them all here.
    virtual bool changedSinceDrawn() const { return color != drawnColor_ || tint != drawnTint_; }
    RectTransform& rectTransform() const;
    Color drawColor() const;

    static void describe(TypeInfo<Graphic>& t);

private:
    mutable Color drawnColor_, drawnTint_;
};

}  // namespace engine
