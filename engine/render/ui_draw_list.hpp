// The UI as the backends draw it, in drawing order: screen-space quads in pixels (origin bottom-left), and
// the quads of world-space canvases placed in the scene.
#pragma once

#include <array>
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
    // Set for a quad of a world-space canvas: it is drawn at `corners` (bottom-left, bottom-right,
    // top-right, top-left, world units) through the main camera and hidden by nearer scene geometry;
    // `rect` and `clip` are then unused.
    bool world = false;
    std::array<Vector3, 4> corners{};
};

struct UiDrawList {
    std::vector<UiQuad> quads;
    void clear() { quads.clear(); }
};

}  // namespace engine
