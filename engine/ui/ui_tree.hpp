// The UI tree: every active canvas as a layer in drawing order, and in each the graphics in hierarchy order
// (parents before children, later siblings on top) with their rects and clips. Drawing and hit testing both
// read it, so a pointer event costs one scan instead of a walk over the scene. It is kept between frames and
// built again only when something it was built from changed; its drawing is kept too, and only graphics
// whose look changed draw again.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/scene.hpp"
#include "engine/render/ui_draw_list.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class Canvas;
class RectTransform;
class ScrollRect;

class UiTree {
public:
    struct Element {
        Ref<Graphic> graphic;
        Rect rect;  // screen pixels for screen-space layers, canvas units for world-space ones
        Rect clip;  // same space; zero size: none
    };
    struct Layer {
        Ref<Canvas> canvas;
        bool world = false;
        int sortOrder = 0;
        float scale = 1;
        std::size_t begin = 0, end = 0;  // elements
        Ref<Canvas> root;                // the root canvas, whose Transform carries a world-space layer
    };

    // Builds the tree again when `scene`'s hierarchy, the screen size or a value of a canvas, rect
    // transform or scroll rect it was built from changed since; true when it did.
    bool update(Scene& scene);
    void clear();

    // The top-most enabled raycast-target graphic under `screen`.
    std::optional<PointerHit> raycast(Vector2 screen) const;
    // Brings `list` to the quads of every layer in drawing order: world-space layers first, their quads
    // carrying world corners, then the screen-space ones in pixels. The list holds what the previous call
    // left in it, perhaps followed by quads appended since (which are dropped); after a build everything is
    // drawn anew, otherwise only the graphics whose look changed. Call it after update, in the same frame.
    void draw(UiDrawList& list);

    const std::vector<Layer>& layers() const { return layers_; }
    const std::vector<Element>& elements() const { return elements_; }

private:
    // What a build read from the scene that the hierarchy version does not cover, with the values it read.
    // Ten floats with no padding, compared bit for bit: cheaper than ten float tests, and a NaN a tween
    // wrote compares equal to itself instead of building the tree every frame.
    struct RectValues {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        friend bool operator==(const RectValues& a, const RectValues& b) {
            return std::memcmp(&a, &b, sizeof a) == 0;
        }
    };
    struct CanvasValues {
        int renderMode = 0;
        float referenceHeight = 0;
        int sortOrder = 0;
        bool overrideSorting = false;
        friend bool operator==(const CanvasValues&, const CanvasValues&) = default;
    };
    struct Watched {
        // Raw pointers: any destroy moves the hierarchy version, which is checked before they are read.
        std::vector<std::pair<const RectTransform*, RectValues>> rects;
        std::vector<std::pair<const Canvas*, CanvasValues>> canvases;
        std::vector<std::pair<const ScrollRect*, const RectTransform*>> viewports;
        std::vector<std::pair<const Transform*, std::uint64_t>> worldRoots;
        const Scene* scene = nullptr;
        std::uint64_t hierarchy = 0;
        int screenWidth = 0, screenHeight = 0;
    };
    // Where each element's quads sit in the drawn list, and whether it drew at all.
    struct Drawn {
        Graphic* graphic = nullptr;
        std::size_t first = 0, count = 0;
        bool shown = false;
    };
    static RectValues valuesOf(const RectTransform& r);
    static CanvasValues valuesOf(const Canvas& c);
    bool upToDate(const Scene& scene) const;
    void build(Scene& scene);
    void drawAll(UiDrawList& list);
    // Populates element `i` of `layer` into `out` (emptied first), placed as the layer needs.
    void drawElement(const Layer& layer, std::size_t i, UiDrawList& out);
    void watch(const RectTransform& r) { watched_.rects.emplace_back(&r, valuesOf(r)); }
    void watch(const Canvas& c) { watched_.canvases.emplace_back(&c, valuesOf(c)); }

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
    static void placeInWorld(std::vector<UiQuad>& quads, std::size_t first, const Transform& frame);

    std::vector<Layer> layers_;
    std::vector<Element> elements_;
    std::vector<Pending> pending_;
    Watched watched_;
    std::vector<Drawn> drawn_;  // per element, valid from the first draw after a build
    bool drawnSinceBuild_ = false;
    std::size_t drawnQuads_ = 0;
    UiDrawList scratch_;
};

}  // namespace engine
