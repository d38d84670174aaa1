// The key name table.
#include "engine/input/key_code.hpp"

namespace engine {

// Pairs key codes with their text names and looks them up in both directions from this one table,
// so a name that keyName gives out is read back by keyFromName as the same key. The argument's
// value is ignored: its type alone picks the table, which is why both lookups pass KeyCode{}. A
// new key needs a row here, or keyName reports it as "None" and keyFromName cannot find it.
const std::vector<std::pair<std::string_view, KeyCode>>& enumNames(KeyCode) {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The names view string literals and stay valid as well.
    static const std::vector<std::pair<std::string_view, KeyCode>> table = {
        {"None", KeyCode::None},
        {"A", KeyCode::A},
        {"B", KeyCode::B},
        {"C", KeyCode::C},
        {"D", KeyCode::D},
        {"E", KeyCode::E},
        {"F", KeyCode::F},
        {"G", KeyCode::G},
        {"H", KeyCode::H},
        {"I", KeyCode::I},
        {"J", KeyCode::J},
        {"K", KeyCode::K},
        {"L", KeyCode::L},
        {"M", KeyCode::M},
        {"N", KeyCode::N},
        {"O", KeyCode::O},
        {"P", KeyCode::P},
        {"Q", KeyCode::Q},
        {"R", KeyCode::R},
        {"S", KeyCode::S},
        {"T", KeyCode::T},
        {"U", KeyCode::U},
        {"V", KeyCode::V},
        {"W", KeyCode::W},
        {"X", KeyCode::X},
        {"Y", KeyCode::Y},
        {"Z", KeyCode::Z},
        {"Alpha0", KeyCode::Alpha0},
        {"Alpha1", KeyCode::Alpha1},
        {"Alpha2", KeyCode::Alpha2},
        {"Alpha3", KeyCode::Alpha3},
        {"Alpha4", KeyCode::Alpha4},
        {"Alpha5", KeyCode::Alpha5},
        {"Alpha6", KeyCode::Alpha6},
        {"Alpha7", KeyCode::Alpha7},
        {"Alpha8", KeyCode::Alpha8},
        {"Alpha9", KeyCode::Alpha9},
        {"Up", KeyCode::Up},
        {"Down", KeyCode::Down},
        {"Left", KeyCode::Left},
        {"Right", KeyCode::Right},
        {"Space", KeyCode::Space},
        {"Return", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Tab", KeyCode::Tab},
        {"Backspace", KeyCode::Backspace},
        {"Delete", KeyCode::Delete},
        {"Insert", KeyCode::Insert},
        {"Home", KeyCode::Home},
        {"End", KeyCode::End},
        {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},
        {"LeftShift", KeyCode::LeftShift},
        {"RightShift", KeyCode::RightShift},
        {"LeftControl", KeyCode::LeftControl},
        {"RightControl", KeyCode::RightControl},
        {"LeftAlt", KeyCode::LeftAlt},
        {"RightAlt", KeyCode::RightAlt},
        {"Minus", KeyCode::Minus},
        {"Equals", KeyCode::Equals},
        {"Comma", KeyCode::Comma},
        {"Period", KeyCode::Period},
        {"Slash", KeyCode::Slash},
        {"F1", KeyCode::F1},
        {"F2", KeyCode::F2},
        {"F3", KeyCode::F3},
        {"F4", KeyCode::F4},
        {"F5", KeyCode::F5},
        {"F6", KeyCode::F6},
        {"F7", KeyCode::F7},
        {"F8", KeyCode::F8},
        {"F9", KeyCode::F9},
        {"F10", KeyCode::F10},
        {"F11", KeyCode::F11},
        {"F12", KeyCode::F12},
        {"Mouse0", KeyCode::Mouse0},
        {"Mouse1", KeyCode::Mouse1},
        {"Mouse2", KeyCode::Mouse2},
    };
    return table;
}

std::string_view keyName(KeyCode key) {
    for (const auto& [name, k] : enumNames(KeyCode{}))
        if (k == key) return name;
    // A code without a row gets the same name as KeyCode::None, so the result alone does not tell
    // the two apart.
    return "None";
}

// The match is exact, case included: "Space" gives KeyCode::Space, "space" gives nullopt. "None"
// is a listed name and gives KeyCode::None, which is a value and not a failed lookup.
std::optional<KeyCode> keyFromName(std::string_view name) {
    for (const auto& [n, k] : enumNames(KeyCode{}))
        if (n == name) return k;
    return std::nullopt;
}

}  // namespace engine
