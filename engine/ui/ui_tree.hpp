// The UI tree of a frame: every active canvas as a layer in drawing order, and in each the graphics in
// hierarchy order (parents before children, later siblings on top) with their rects and clips. Drawing and
// hit testing both read it, so a pointer event costs one scan instead of a walk over the scene.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/render/ui_draw_list.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class Canvas;

class UiTree {
public:
    struct Element {
        Ref<Graphic> graphic;
        Rect rect;  // screen pixels for screen-space layers, canvas units for world-space ones
        Rect clip;  // same space; zero size: none
        bool raycastTarget = false;
    };
    struct Layer {
        Ref<Canvas> canvas;
        bool world = false;
        int sortOrder = 0;
        float scale = 1;
        std::size_t begin = 0, end = 0;  // elements
        Ref<Canvas> root;                // the root canvas, whose Transform carries a world-space layer
    };

    void build(Scene& scene);
    void clear();

    // The top-most enabled raycast-target graphic under `screen`.
    std::optional<PointerHit> raycast(Vector2 screen) const;
    // Appends the quads of every layer in drawing order: world-space layers first, their quads carrying
    // world corners, then the screen-space ones in pixels.
    void draw(UiDrawList& list) const;

    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<Element>& elements() const { return elements_; }

private:
    struct Pending {
        Canvas* canvas;
        Rect parentRect;
        float scale;
        bool world;
        Ref<Canvas> worldRoot;
    };
    void walk(GameObject& go, const Rect& parentRect, Rect clip, const Pending& context,
              std::vector<ObjectId>& clipObjects, bool isLayerRoot);
    void findCanvases(GameObject& go);
    // Gives the quads from `first` on, laid out in canvas units, their corners through `frame`.
    static void placeInWorld(UiDrawList& list, std::size_t first, const Transform& frame);

    std::vector<Layer> layers_;
    std::vector<Element> elements_;
    std::vector<Pending> pending_;
};

}  // namespace engine
