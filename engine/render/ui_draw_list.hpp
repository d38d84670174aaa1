// The UI as the backends draw it: screen-space quads in pixels (origin bottom-left), in drawing order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/geometry.hpp"

namespace engine {

class Texture;

struct UiQuad {
    Rect rect;  // pixels
    Color color = Color::white();
    std::shared_ptr<Texture> texture;  // nullptr: solid colour
    Rect uv{0, 0, 1, 1};               // texture coordinates of the rect
    Rect clip{0, 0, 0, 0};             // scissor in pixels; zero size: none
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    void clear() { quads.clear(); }
};

}  // namespace engine
