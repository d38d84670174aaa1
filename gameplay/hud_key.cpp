// The key reaches the button only where a click at the button's centre would.
#include "gameplay/hud_key.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/raycaster.hpp"
#include "engine/ui/rect_transform.hpp"
#include "gameplay/scene_parts.hpp"

namespace gameplay {
namespace {

// On a key press, casts a ray at the button's centre and presses the button only if the topmost
// object hit belongs to the button's own hierarchy, so a label on it does not block the key.
bool uncovered(const engine::GameObject& button) {
    auto hit =
        engine::Raycaster::raycastAll(requiredComponent<engine::RectTransform>(button).screenRect().center());
    const engine::GameObject* top = hit ? hit->object.get() : nullptr;
    return top && top->transform().isChildOf(button.transform());
}

}  // namespace

void HudKey::update() {
    // An unset key leaves here, before the Button is required.
    if (key == engine::KeyCode::None || !engine::Input::getKeyDown(key)) return;
    auto& button = requiredComponent<engine::Button>(gameObject());
    if (uncovered(gameObject())) button.press();
}

void HudKey::describe(engine::TypeInfo<HudKey>& t) {
    t.field("key", &HudKey::key);
}

}  // namespace gameplay
