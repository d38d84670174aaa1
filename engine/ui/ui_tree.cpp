// Building the UI tree and keeping it, and its two readers.
#include "engine/ui/ui_tree.hpp"

#include <algorithm>
#include <typeinfo>

#include "engine/core/screen.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"

namespace engine {
namespace {

struct Parts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    Graphic* graphic = nullptr;
};

// One pass with exact type tests first: a dynamic_cast per component per object would dominate the walk.
Parts partsOf(const GameObject& go) {
    Parts p;
    for (const auto& owned : go.components()) {
        Component* c = owned.get();
        if (!c->alive()) continue;
        const std::type_info& type = typeid(*c);
        if (type == typeid(Transform)) continue;
        if (type == typeid(RectTransform)) {
            p.rect = static_cast<RectTransform*>(c);
        } else if (type == typeid(Canvas)) {
            p.canvas = static_cast<Canvas*>(c);
        } else if (type == typeid(ScrollRect)) {
            p.scroll = static_cast<ScrollRect*>(c);
        } else if (!p.graphic) {
            p.graphic = dynamic_cast<Graphic*>(c);
        }
    }
    return p;
}

// The rects and graphics a kept tree checks each frame are scattered over the heap: asking for one a few
// ahead of the one being read hides most of the wait for each.
constexpr std::size_t kPrefetchAhead = 8;

// A component's fields span a few cache lines; each is asked for. Text is the largest graphic.
constexpr std::size_t kGraphicBytes = sizeof(Text);
void prefetch(const void* object, std::size_t bytes) {
    const char* p = static_cast<const char*>(object);
    for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(p + at);
}

bool hasSize(const Rect& r) {
    return r.width > 0 || r.height > 0;
}

// False when nothing of `add` remains inside `clip`.
bool narrow(Rect& clip, const Rect& add) {
    if (!hasSize(clip)) {
        clip = add;
        return add.width > 0 && add.height > 0;
    }
    float x0 = std::max(clip.xMin(), add.xMin()), y0 = std::max(clip.yMin(), add.yMin());
    float x1 = std::min(clip.xMax(), add.xMax()), y1 = std::min(clip.yMax(), add.yMax());
    if (x1 <= x0 || y1 <= y0) return false;
    clip = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

// Cuts the quads from `first` on down to `clip` (both in canvas units), their texture coordinates with
// them; a quad with nothing inside the clip is dropped.
void cropToClip(std::vector<UiQuad>& quads, std::size_t first, const Rect& clip) {
    std::size_t kept = first;
    for (std::size_t i = first; i < quads.size(); ++i) {
        UiQuad q = std::move(quads[i]);
        const Rect r = q.rect;
        float x0 = std::max(r.xMin(), clip.xMin()), y0 = std::max(r.yMin(), clip.yMin());
        float x1 = std::min(r.xMax(), clip.xMax()), y1 = std::min(r.yMax(), clip.yMax());
        if (x1 <= x0 || y1 <= y0) continue;
        auto u = [&](float x) { return q.uv.x + (x - r.x) / r.width * q.uv.width; };
        auto v = [&](float y) { return q.uv.y + (y - r.y) / r.height * q.uv.height; };
        q.uv = {u(x0), v(y0), u(x1) - u(x0), v(y1) - v(y0)};
        q.rect = {x0, y0, x1 - x0, y1 - y0};
        quads[kept++] = std::move(q);
    }
    quads.resize(kept);
}

}  // namespace

void UiTree::clear() {
    layers_.clear();
    elements_.clear();
    pending_.clear();
    // Emptied, not replaced, so a tree built every frame (a tween moving a panel) keeps its capacity.
    watched_.rects.clear();
    watched_.canvases.clear();
    watched_.viewports.clear();
    watched_.worldRoots.clear();
    watched_.scene = nullptr;
    drawnSinceBuild_ = false;
}

UiTree::RectValues UiTree::valuesOf(const RectTransform& r) {
    return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta};
}

UiTree::CanvasValues UiTree::valuesOf(const Canvas& c) {
    return {static_cast<int>(c.renderMode), c.referenceHeight, c.sortOrder, c.overrideSorting};
}

bool UiTree::upToDate(const Scene& scene) const {
    const Watched& w = watched_;
    if (w.scene != &scene || w.hierarchy != scene.hierarchyVersion() || w.screenWidth != Screen::width() ||
        w.screenHeight != Screen::height())
        return false;
    for (const auto& [canvas, values] : w.canvases)
        if (!(valuesOf(*canvas) == values)) return false;
    for (std::size_t i = 0; i < w.rects.size(); ++i) {
        if (i + kPrefetchAhead < w.rects.size())
            prefetch(w.rects[i + kPrefetchAhead].first, sizeof(RectTransform));
        if (!(valuesOf(*w.rects[i].first) == w.rects[i].second)) return false;
    }
    for (const auto& [scroll, viewport] : w.viewports)
        if (scroll->viewport.get() != viewport) return false;
    for (const auto& [root, version] : w.worldRoots)
        if (root->version() != version) return false;
    return true;
}

bool UiTree::update(Scene& scene) {
    if (upToDate(scene)) return false;
    build(scene);
    return true;
}

void UiTree::findCanvases(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    if (auto* canvas = go.getComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) {
        watch(*canvas);
        bool world = canvas->renderMode == RenderMode::WorldSpace;
        pending_.push_back({canvas, {}, canvas->scaleFactor(), world, Ref<Canvas>(canvas)});
        return;
    }
    for (Transform* child : go.transform().children()) findCanvases(child->gameObject());
}

void UiTree::build(Scene& scene) {
    clear();
    watched_.scene = &scene;
    watched_.hierarchy = scene.hierarchyVersion();
    watched_.screenWidth = Screen::width();
    watched_.screenHeight = Screen::height();
    for (GameObject* root : scene.roots()) findCanvases(*root);
    std::vector<ObjectId> clipObjects;
    // Index loop: walking a layer may queue the override-sorting canvases found inside it.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Pending p = pending_[i];
        Layer layer{Ref<Canvas>(p.canvas), p.world, p.canvas->sortOrder, p.scale,
                    elements_.size(),      0,       p.worldRoot};
        Rect own =
            p.canvas->isRootCanvas() ? p.canvas->rootRect() : p.canvas->rectTransform().placeIn(p.parentRect);
        clipObjects.clear();
        walk(p.canvas->gameObject(), own, {}, p, clipObjects, true);
        layer.end = elements_.size();
        if (p.world)
            watched_.worldRoots.emplace_back(&p.worldRoot->transform(), p.worldRoot->transform().version());
        layers_.push_back(layer);
    }
    pending_.clear();
    std::stable_sort(layers_.begin(), layers_.end(), [](const Layer& a, const Layer& b) {
        if (a.world != b.world) return a.world;  // the overlay is drawn over the world's panels
        return a.sortOrder < b.sortOrder;
    });
}

void UiTree::walk(GameObject& go, const Rect& parentRect, Rect clip, const Pending& context,
                  std::vector<ObjectId>& clipObjects, bool isLayerRoot) {
    Parts parts = partsOf(go);
    if (parts.rect) watch(*parts.rect);
    if (parts.canvas) watch(*parts.canvas);
    if (!isLayerRoot && parts.canvas && parts.canvas->overrideSorting && parts.canvas->isActiveAndEnabled()) {
        pending_.push_back({parts.canvas, parentRect, context.scale, context.world, context.worldRoot});
        return;
    }
    Rect own = isLayerRoot || !parts.rect ? parentRect : parts.rect->placeIn(parentRect);
    float s = context.world ? 1.0f : context.scale;
    Rect placed{own.x * s, own.y * s, own.width * s, own.height * s};
    if (parts.scroll) {
        RectTransform* viewport = parts.scroll->viewport.get();
        watched_.viewports.emplace_back(parts.scroll, viewport);
        if (viewport)
            clipObjects.push_back(viewport->gameObject().id());
        else if (!narrow(clip, placed))
            return;
    }
    if (!clipObjects.empty() &&
        std::find(clipObjects.begin(), clipObjects.end(), go.id()) != clipObjects.end() &&
        !narrow(clip, placed))
        return;
    if (parts.graphic && parts.graphic->isActiveAndEnabled())
        elements_.push_back({Ref<Graphic>(parts.graphic), placed, clip});
    for (Transform* child : go.transform().children())
        if (child->gameObject().activeInHierarchy())
            walk(child->gameObject(), own, clip, context, clipObjects, false);
}

std::optional<PointerHit> UiTree::raycast(Vector2 screen) const {
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        Vector2 point = screen;
        float distance = 0;
        Vector3 world;
        if (layer->world) {
            Canvas* root = layer->root.get();
            Camera* camera = Camera::main();
            if (!root || !camera) continue;
            const Transform& t = root->transform();
            Ray ray = camera->screenPointToRay({screen.x, screen.y, 0});
            Plane plane(t.forward(), t.position());
            if (!plane.raycast(ray, distance)) continue;
            world = ray.getPoint(distance);
            Vector3 local = t.inverseTransformPoint(world);
            point = {local.x, local.y};
        }
        for (std::size_t i = layer->end; i-- > layer->begin;) {
            const Element& e = elements_[i];
            if (!e.rect.contains(point)) continue;
            if (hasSize(e.clip) && !e.clip.contains(point)) continue;
            Graphic* g = e.graphic.get();
            if (!g || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
            return PointerHit{Ref<GameObject>(&g->gameObject()), distance, world, screen};
        }
    }
    return std::nullopt;
}

void UiTree::draw(UiDrawList& list) {
    if (!drawnSinceBuild_) {
        drawAll(list);
        return;
    }
    list.quads.resize(drawnQuads_);
    // Layers draw in sorted order, not in the order of their elements, so quads that move along with a
    // graphic whose count changed are found by walking in drawing order and carrying the shift.
    std::size_t shift = 0;  // wraps for a net loss; the sum stays right
    for (const Layer& layer : layers_) {
        for (std::size_t i = layer.begin; i < layer.end; ++i) {
            if (i + kPrefetchAhead < layer.end) prefetch(drawn_[i + kPrefetchAhead].graphic, kGraphicBytes);
            Drawn& d = drawn_[i];
            d.first += shift;
            const bool shown = d.graphic && d.graphic->isActiveAndEnabled();
            if (shown == d.shown && (!shown || !d.graphic->changedSinceDrawn())) continue;
            drawElement(layer, i, scratch_);
            const auto at = list.quads.begin() + static_cast<std::ptrdiff_t>(d.first);
            if (scratch_.quads.size() == d.count) {
                std::move(scratch_.quads.begin(), scratch_.quads.end(), at);
                continue;
            }
            list.quads.erase(at, at + static_cast<std::ptrdiff_t>(d.count));
            list.quads.insert(list.quads.begin() + static_cast<std::ptrdiff_t>(d.first),
                              std::make_move_iterator(scratch_.quads.begin()),
                              std::make_move_iterator(scratch_.quads.end()));
            shift += scratch_.quads.size() - d.count;
            d.count = scratch_.quads.size();
        }
    }
    drawnQuads_ = list.quads.size();
}

void UiTree::drawAll(UiDrawList& list) {
    list.clear();
    // Raw pointers from here on: the tree is rebuilt before any element's graphic could be destroyed.
    drawn_.assign(elements_.size(), Drawn{});
    for (const Layer& layer : layers_) {
        for (std::size_t i = layer.begin; i < layer.end; ++i) {
            drawElement(layer, i, scratch_);
            Drawn& d = drawn_[i];
            d.graphic = elements_[i].graphic.get();
            d.first = list.quads.size();
            d.count = scratch_.quads.size();
            list.quads.insert(list.quads.end(), std::make_move_iterator(scratch_.quads.begin()),
                              std::make_move_iterator(scratch_.quads.end()));
        }
    }
    drawnSinceBuild_ = true;
    drawnQuads_ = list.quads.size();
}

void UiTree::drawElement(const Layer& layer, std::size_t i, UiDrawList& out) {
    out.clear();
    const Element& e = elements_[i];
    Graphic* g = e.graphic.get();
    const bool shown = g && g->isActiveAndEnabled();
    if (!drawn_.empty()) drawn_[i].shown = shown;
    if (!shown) return;
    const Transform* frame = layer.world && layer.root ? &layer.root->transform() : nullptr;
    if (layer.world && !frame) return;
    // A world-space clip is in canvas units, which a pixel scissor cannot express: those quads are cut to
    // it before they are placed in the scene.
    g->populate(out, {e.rect, layer.scale, frame ? Rect{} : e.clip});
    if (frame && hasSize(e.clip)) cropToClip(out.quads, 0, e.clip);
    if (frame) placeInWorld(out.quads, 0, *frame);
}

void UiTree::placeInWorld(std::vector<UiQuad>& quads, std::size_t first, const Transform& frame) {
    // Canvas units are the local units of the root's Transform, as raycast() reads them back.
    const Matrix4x4& toWorld = frame.localToWorldMatrix();
    for (std::size_t i = first; i < quads.size(); ++i) {
        UiQuad& q = quads[i];
        const Rect r = q.rect;
        q.world = true;
        q.corners = {toWorld.multiplyPoint3x4({r.xMin(), r.yMin(), 0}),
                     toWorld.multiplyPoint3x4({r.xMax(), r.yMin(), 0}),
                     toWorld.multiplyPoint3x4({r.xMax(), r.yMax(), 0}),
                     toWorld.multiplyPoint3x4({r.xMin(), r.yMax(), 0})};
        q.clip = {};
    }
}

}  // namespace engine
