// A press moves the pointer to the button's centre, so a button hidden behind another control, or off the
// screen, cannot be pressed by a script any more than by a player.
#include "app/press_control.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/core/screen.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/raycaster.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_system.hpp"

namespace app {
namespace {

// Clicks a button named by the handler it is bound to. findButton compares the command with the
// buttons' bindings, then pressControl checks that the button can be reached, casts a ray at its
// centre and, if the hit belongs to the button, sends a mouse move, a press and a release through
// the scripted input. The press and the release each get a frame from the loop. An obstacle on the
// way ends the call with a message before any input is sent.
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

// Floats compare by value, since 0.1 in a script and the stored float 0.1 differ slightly; the
// other kinds compare by their text. The tolerance is 1e-4 up to a magnitude of 1 and grows with
// the wanted number beyond that: for 1000 it is 0.1.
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
    // A command without an argument accepts a binding whatever its argument; give one to tell
    // apart buttons that share a handler.
    return !c.argument || argumentMatches(b.argument, *c.argument);
}

// The first button bound to the handler: an active, interactable one if there is one, else one a player
// cannot press either, so the message can say why.
engine::Button* findButton(const PressCommand& c) {
    engine::Button* unpressable = nullptr;
    for (engine::Button* button : engine::findObjectsOfType<engine::Button>(true)) {
        bool bound = std::any_of(button->onClick.bindings.begin(), button->onClick.bindings.end(),
                                 [&](const engine::UiBinding& b) { return boundTo(b, c); });
        if (bound && button->isInteractable()) return button;
        // Only the first such button is kept, and the search goes on, since a later one may be
        // interactable.
        if (bound && !unpressable) unpressable = button;
    }
    return unpressable;
}

// A graphic below the button in the hierarchy, such as its label, may take the hit in its place
// and still counts.
bool isSelfOrChild(const engine::GameObject* hit, const engine::GameObject& button) {
    return hit && hit->transform().isChildOf(button.transform());
}

// Hit tests read the UI as the last frame laid it out, so a panel shown since then is not there yet.
bool laidOut(const engine::GameObject& button) {
    const engine::UiSystem* ui = engine::UiSystem::current();
    if (!ui) return false;
    const auto& elements = ui->tree().elements();
    return std::any_of(elements.begin(), elements.end(), [&](const engine::UiTree::Element& e) {
        const engine::Graphic* graphic = e.graphic.get();
        return graphic && isSelfOrChild(&graphic->gameObject(), button);
    });
}

std::string quoted(const engine::GameObject& object) {
    return "\"" + object.path() + "\"";
}

}  // namespace

std::string pressControl(const PressCommand& c, FrameLoop& loop, engine::ScriptedInput& input) {
    std::string handler = c.handler.type + "." + c.handler.member + (c.argument ? " " + *c.argument : "");
    engine::Button* button = findButton(c);
    if (!button) return "no button is bound to " + handler;
    const engine::GameObject& object = button->gameObject();
    // The checks run from the plainest cause to the subtlest, so a hidden button is reported as
    // hidden and not as covered.
    if (!object.activeInHierarchy())
        return "the button " + quoted(object) + " bound to " + handler +
               " is hidden (it or a parent is inactive)";
    if (!button->isInteractable())
        return "the button " + quoted(object) + " bound to " + handler + " is not interactable";
    auto* rect = button->getComponent<engine::RectTransform>();
    if (!rect) return "the button " + quoted(object) + " has no RectTransform";
    engine::Vector2 centre = rect->screenRect().center();
    auto hit = engine::Raycaster::raycastAll(centre);
    engine::GameObject* hitObject = hit ? hit->object.get() : nullptr;
    if (!isSelfOrChild(hitObject, object)) {
        // A miss has two causes that need different advice: the button has no graphic in the UI
        // tree yet, or something else lies at its centre.
        if (!laidOut(object))
            return "the button " + quoted(object) +
                   " is not shown yet: its panel appears on the next frame (add \"frames 1\" before the "
                   "press)";
        return "the button " + quoted(object) + " is covered by " +
               (hitObject ? quoted(*hitObject) : "nothing that takes the pointer") + " at its centre";
    }
    // The rectangle's y grows upwards while the input call counts from the top, so y is flipped:
    // on a screen 1080 high, a centre at y 100 is sent as 980.
    input.mouseMoveTopLeft(centre.x, static_cast<float>(engine::Screen::height()) - centre.y);
    input.mouseButton(0, true);
    // A refused frame gives no failure text; the script runner then finds the loop stopped and
    // ends the script as stopped.
    if (!loop.step()) return "";
    input.mouseButton(0, false);
    loop.step();
    return "";
}

}  // namespace app
