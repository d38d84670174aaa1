// The options panel's operations; the options themselves live in the controller.
#include "gizmo/load_level.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/runtime.hpp"
#include "engine/core/type_registry.hpp"
#include "gizmo/state_pattern_gizmo.hpp"

namespace gizmo {

// Links the panel's widgets to the controller's option fields. At start the toggles are set from
// the controller, and from then on each operation flips or writes the controller's field directly,
// without reading a widget. A missing controller turns the option operations into no-ops. Text
// passes through parseFloat first, so only a finite number can reach the scale factor.
std::optional<float> parseFloat(const std::string& text) {
    std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    std::size_t last = text.find_last_not_of(" \t");
    std::string_view s(text.data() + first, last - first + 1);
    const bool negative = s.front() == '-';
    // from_chars rejects a leading plus, so the sign is taken off here and applied at the end: "
    // -2.5 " is trimmed to "-2.5", parsed as 2.5 and negated.
    if (s.front() == '+' || s.front() == '-') s.remove_prefix(1);
    // "nan", "inf" and a second sign fail here; out-of-range texts fail in the parse.
    if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.'))
        return std::nullopt;
    float value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // The parse must use up the whole text; "1.5x" stops at the x and is refused.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    if (negative) value = -value;
    return value;
}

void LoadLevel::start() {
    StatePatternGizmo* g = _gizmoScript.get();
    if (!g) return;
    // The toggles only show the options; a notification would flip them through their own bindings.
    if (engine::Toggle* toggle = ShowGlobal.get()) toggle->setIsOnWithoutNotify(g->GlobalLocation);
    if (engine::Toggle* toggle = ShowContactNeeded.get()) toggle->setIsOnWithoutNotify(g->NeedContactToTurn);
}

void LoadLevel::toggleGlobal() {
    // Flips the stored value rather than copying the toggle's state, so the two agree only if they
    // started out equal, which start sees to.
    if (StatePatternGizmo* g = _gizmoScript.get()) g->GlobalLocation = !g->GlobalLocation;
}

void LoadLevel::toggleContact() {
    if (StatePatternGizmo* g = _gizmoScript.get()) g->NeedContactToTurn = !g->NeedContactToTurn;
}

void LoadLevel::changeMultiplier(std::string value) {
    StatePatternGizmo* g = _gizmoScript.get();
    if (!g) return;
    // Text that doesn't parse, such as a half-typed "-", leaves the previous factor in force.
    if (std::optional<float> parsed = parseFloat(value)) g->ScaleMultiplier = *parsed;
}

void LoadLevel::LoadNextLevel(std::string SceneToLoad) {
    engine::Runtime::current().scenes().loadScene(SceneToLoad);
}

void LoadLevel::describe(engine::TypeInfo<LoadLevel>& t) {
    t.field("ShowGlobal", &LoadLevel::ShowGlobal)
        .field("ShowContactNeeded", &LoadLevel::ShowContactNeeded)
        .field("_gizmoScript", &LoadLevel::_gizmoScript)
        .method("toggleGlobal", &LoadLevel::toggleGlobal)
        .method("toggleContact", &LoadLevel::toggleContact)
        .method("changeMultiplier", &LoadLevel::changeMultiplier)
        .method("LoadNextLevel", &LoadLevel::LoadNextLevel);
}

}  // namespace gizmo
