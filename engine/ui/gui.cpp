// Immediate-mode GUI state: the frame's call counter, the control holding the press, and its quads.
#include "engine/ui/gui.hpp"

#include <cstdint>

#include "engine/core/engine_context.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/screen.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {
namespace {

struct GuiState {
    const Runtime* runtime = nullptr;  // a new runtime counts frames from the start again
    std::int64_t frame = -1;
    int nextId = 0;
    int pressed = -1;  // the control the current press began over
    int fontSize = 14;
    UiDrawList list;
};

GuiState& state() {
    return runningContext().obtain<GuiState>();
}

// Starts a new frame's bookkeeping at the first call of each frame.
GuiState& frameState() {
    GuiState& s = state();
    Runtime* runtime = Runtime::currentOrNull();
    std::int64_t frame = runtime ? runtime->clock().frameCount : 0;
    // The runtime is compared too, since a new one may stand at the same frame number as the old.
    if (frame != s.frame || runtime != s.runtime) {
        s.runtime = runtime;
        s.frame = frame;
        s.nextId = 0;
        s.list.clear();
        // Forgets the old holder before any button of this frame runs, so a press that begins over
        // no button leaves none held.
        if (Input::getMouseButtonDown(0)) s.pressed = -1;
    }
    return s;
}

// Flips y to a bottom-left origin: on a screen 600 high, y 10 with height 30 gives 600 - 10 - 30 =
// 560.
Rect fromTopLeft(const Rect& r) {
    return {r.x, static_cast<float>(Screen::height()) - r.y - r.height, r.width, r.height};
}

void drawText(GuiState& s, const Rect& rect, const std::string& text, TextAnchor alignment) {
    TextStyle style{alignment, Color::white(), true, {}};
    layoutText(Font::standard().atlas(s.fontSize), text, rect, style, &s.list.quads);
}

}  // namespace

bool Gui::button(Rect rect, const std::string& label) {
    GuiState& s = frameState();
    // Taken on every call, hit or not; the buttons called before this one must stay the same from
    // press to release, or the press passes to another.
    int id = s.nextId++;
    Rect r = fromTopLeft(rect);
    bool inside = r.contains(Input::mousePosition());
    if (Input::getMouseButtonDown(0) && inside) s.pressed = id;
    bool clicked = false;
    // The release ends the hold wherever the pointer is, but clicks only inside. Testing it after
    // the press lets both fall in one frame.
    if (Input::getMouseButtonUp(0) && s.pressed == id) {
        clicked = inside;
        s.pressed = -1;
    }
    bool held = s.pressed == id && Input::getMouseButton(0);
    float shade = held ? 0.2f : inside ? 0.4f : 0.3f;
    s.list.quads.push_back({r, Color{shade, shade, shade, 0.85f}, nullptr, {0, 0, 1, 1}, {}});
    drawText(s, r, label, TextAnchor::MiddleCenter);
    return clicked;
}

void Gui::label(Rect rect, const std::string& text) {
    GuiState& s = frameState();
    drawText(s, fromTopLeft(rect), text, TextAnchor::UpperLeft);
}

void Gui::setFontSize(int pixels) {
    // Goes through state(), as the size outlives the frame and applies to the calls that follow.
    state().fontSize = pixels > 0 ? pixels : 14;
}

UiDrawList Gui::takeDrawList() {
    // Even when no control ran this frame, this clears the last frame's quads, so they are not
    // handed over again.
    GuiState& s = frameState();
    UiDrawList taken = std::move(s.list);
    s.list.clear();
    return taken;
}

}  // namespace engine
