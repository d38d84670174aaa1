// Canvas: the root of a UI tree. A screen-space canvas covers the window and scales its units to pixels
// from a reference height; a world-space canvas is a panel in the scene whose units are the local units of
// its object's Transform. Canvases draw, and are hit, in increasing sort order.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"

namespace engine {

template <class T>
class TypeInfo;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
const std::vector<std::pair<std::string_view, RenderMode>>& enumNames(RenderMode);

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Screen-space canvases are this many units high, whatever the window's height.
    float referenceHeight = 720;
    int sortOrder = 0;
    // A canvas under another canvas normally draws as part of it; with this set it draws as its own layer
    // at its own sort order (an opened dropdown list uses it to stay on top).
    bool overrideSorting = false;

    // Screen pixels per canvas unit (screen-space); 1 for world-space canvases.
    float scaleFactor() const;
    bool isRootCanvas() const;
    // The canvas space rect of a root canvas: the window in units for screen space, the RectTransform's own
    // rect (around its pivot) for world space.
    Rect rootRect() const;
    RectTransform& rectTransform() const;

    static void describe(TypeInfo<Canvas>& t);
};

}  // namespace engine
