// A press moves the pointer to the button's centre, so a button hidden behind another control, or off the
// screen, cannot be pressed by a script any more than by a player.
#include "app/press_control.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/raycaster.hpp"
#include "engine/ui/rect_transform.hpp"

namespace app {
namespace {

std::string argumentText(const engine::MethodArg& a) {
    switch (a.kind) {
        case engine::ArgKind::Int:
            return std::to_string(a.i);
        case engine::ArgKind::Float:
            return engine::FieldCodec<float>::show(a.f);
        case engine::ArgKind::Bool:
            return a.b ? "true" : "false";
        case engine::ArgKind::String:
            return a.s;
        case engine::ArgKind::None:
            return "";
    }
    return "";
}

bool argumentMatches(const engine::MethodArg& fixed, const std::string& wanted) {
    if (fixed.kind == engine::ArgKind::Float) {
        char* end = nullptr;
        double w = std::strtod(wanted.c_str(), &end);
        return end && *end == '\0' && std::fabs(w - fixed.f) <= 1e-4 * std::max(1.0, std::fabs(w));
    }
    return argumentText(fixed) == wanted;
}

bool boundTo(const engine::UiBinding& b, const PressCommand& c) {
    engine::Object* target = b.target.get();
    auto* component = dynamic_cast<engine::Component*>(target);
    std::string type = component ? std::string(component->typeName()) : "GameObject";
    if (type != c.handler.type || b.method != c.handler.member) return false;
    return !c.argument || argumentMatches(b.argument, *c.argument);
}

engine::Button* findButton(const PressCommand& c) {
    for (engine::Button* button : engine::findObjectsOfType<engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->interactable) continue;
        for (const engine::UiBinding& b : button->onClick.bindings)
            if (boundTo(b, c)) return button;
    }
    return nullptr;
}

bool isSelfOrChild(const engine::GameObject* hit, const engine::GameObject& button) {
    return hit && hit->transform().isChildOf(button.transform());
}

}  // namespace

std::string pressControl(const PressCommand& c, FrameLoop& loop, engine::ScriptedInput& input) {
    std::string handler = c.handler.type + "." + c.handler.member + (c.argument ? " " + *c.argument : "");
    engine::Button* button = findButton(c);
    if (!button) return "no active, interactable button is bound to " + handler;
    auto* rect = button->getComponent<engine::RectTransform>();
    if (!rect) return "the button \"" + button->gameObject().path() + "\" has no RectTransform";
    engine::Vector2 centre = rect->screenRect().center();
    auto hit = engine::Raycaster::raycastAll(centre);
    engine::GameObject* hitObject = hit ? hit->object.get() : nullptr;
    if (!isSelfOrChild(hitObject, button->gameObject()))
        return "the button \"" + button->gameObject().path() + "\" is covered by " +
               (hitObject ? "\"" + hitObject->path() + "\"" : "nothing that takes the pointer") +
               " at its centre";
    input.mouseMoveTopLeft(centre.x, static_cast<float>(engine::Screen::height()) - centre.y);
    input.mouseButton(0, true);
    if (!loop.step()) return "";
    input.mouseButton(0, false);
    loop.step();
    return "";
}

}  // namespace app
