// Collider fitting at start and the dropdown entries, every frame after the updates.
#include "gaze/vr_interactive_item.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "engine/ui/toggle.hpp"

namespace GazeInput {
namespace {

engine::Transform* directChild(const engine::Transform& parent, std::string_view name) {
    for (engine::Transform* child : parent.children())
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

// A world-space canvas draws its elements through its own transform alone, wherever their objects' own
// transforms are, so the collider is centred on the area as the canvas draws it.
void centreOnCanvas(engine::BoxCollider& box, const engine::RectTransform& rect, const engine::Rect& area) {
    engine::Canvas* canvas = rect.rootCanvas();
    if (!canvas || canvas->renderMode != engine::RenderMode::WorldSpace) return;
    engine::Vector2 middle = area.center();
    engine::Vector3 world = canvas->transform().transformPoint({middle.x, middle.y, 0});
    box.center = box.transform().inverseTransformPoint(world);
}

}  // namespace

void VRInteractiveItem::start() {
    fitCollider();
}

void VRInteractiveItem::lateUpdate() {
    coverDropdownList();
}

void VRInteractiveItem::fitCollider() {
    auto* rect = getComponent<engine::RectTransform>();
    auto* box = getComponent<engine::BoxCollider>();
    if (!rect || !autoScale || !box) return;
    engine::Rect area = rect->canvasRect();
    box->size = {area.width, area.height, 0};
    // A scroll view's scrollbar is gazed at along the whole height of the view.
    engine::Transform* parent = transform().parent();
    auto* view = parent ? parent->gameObject().getComponent<engine::RectTransform>() : nullptr;
    if (view && parent->gameObject().getComponent<engine::ScrollRect>() &&
        getComponent<engine::Scrollbar>()) {
        engine::Rect viewArea = view->canvasRect();
        box->size = {box->size.x, viewArea.height, box->size.z};
        area = {area.x, viewArea.y, area.width, viewArea.height};
    }
    centreOnCanvas(*box, *rect, area);
}

void VRInteractiveItem::coverDropdownList() {
    engine::Transform* list = directChild(transform(), engine::Dropdown::kListName);
    if (!list) return;
    for (engine::Transform* t : list->gameObject().getComponentsInChildren<engine::Transform>()) {
        engine::GameObject& entry = t->gameObject();
        if (!entry.getComponent<VRInteractiveItem>() && entry.getComponent<engine::Toggle>())
            entry.addComponent<VRInteractiveItem>();
    }
}

void VRInteractiveItem::describe(engine::TypeInfo<VRInteractiveItem>& t) {
    t.require<engine::BoxCollider>().field("autoScale", &VRInteractiveItem::autoScale);
}

}  // namespace GazeInput
