// The immediate-mode GUI: controls drawn and handled by the call itself, from a behaviour's onGUI. Rects
// are pixels from the top-left corner of the screen. What the pass draws is drawn over the retained UI in
// the same frame.
#pragma once

#include <string>

#include "engine/math/math.hpp"
#include "engine/render/ui_draw_list.hpp"

namespace engine {

class Gui {
public:
    // Draws a button; true in the call of the frame in which the pointer is released over it after the
    // press began over it. Buttons are told apart by their order of calls within the frame.
    static bool button(Rect rect, const std::string& label);
    static void label(Rect rect, const std::string& text);
    static void setFontSize(int pixels);

    // The quads drawn this frame, handed over once (the UI system submits them after the GUI pass).
    static UiDrawList takeDrawList();
};

}  // namespace engine
