// The scancode table, one row per engine key.
#include "engine/input/sdl/detail/sdl_key_map.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {

using K = KeyCode;
// Translates SDL scancodes to engine keys and back from this one list. The way in goes through an
// array indexed by scancode, filled from the list on first use; the way out scans the list itself.
// A key added here therefore works in both directions, while an alias below works only on the way
// in.
constexpr std::pair<KeyCode, SDL_Scancode> kKeys[] = {
    {K::A, SDL_SCANCODE_A},
    {K::B, SDL_SCANCODE_B},
    {K::C, SDL_SCANCODE_C},
    {K::D, SDL_SCANCODE_D},
    {K::E, SDL_SCANCODE_E},
    {K::F, SDL_SCANCODE_F},
    {K::G, SDL_SCANCODE_G},
    {K::H, SDL_SCANCODE_H},
    {K::I, SDL_SCANCODE_I},
    {K::J, SDL_SCANCODE_J},
    {K::K, SDL_SCANCODE_K},
    {K::L, SDL_SCANCODE_L},
    {K::M, SDL_SCANCODE_M},
    {K::N, SDL_SCANCODE_N},
    {K::O, SDL_SCANCODE_O},
    {K::P, SDL_SCANCODE_P},
    {K::Q, SDL_SCANCODE_Q},
    {K::R, SDL_SCANCODE_R},
    {K::S, SDL_SCANCODE_S},
    {K::T, SDL_SCANCODE_T},
    {K::U, SDL_SCANCODE_U},
    {K::V, SDL_SCANCODE_V},
    {K::W, SDL_SCANCODE_W},
    {K::X, SDL_SCANCODE_X},
    {K::Y, SDL_SCANCODE_Y},
    {K::Z, SDL_SCANCODE_Z},
    {K::Alpha0, SDL_SCANCODE_0},
    {K::Alpha1, SDL_SCANCODE_1},
    {K::Alpha2, SDL_SCANCODE_2},
    {K::Alpha3, SDL_SCANCODE_3},
    {K::Alpha4, SDL_SCANCODE_4},
    {K::Alpha5, SDL_SCANCODE_5},
    {K::Alpha6, SDL_SCANCODE_6},
    {K::Alpha7, SDL_SCANCODE_7},
    {K::Alpha8, SDL_SCANCODE_8},
    {K::Alpha9, SDL_SCANCODE_9},
    {K::Up, SDL_SCANCODE_UP},
    {K::Down, SDL_SCANCODE_DOWN},
    {K::Left, SDL_SCANCODE_LEFT},
    {K::Right, SDL_SCANCODE_RIGHT},
    {K::Space, SDL_SCANCODE_SPACE},
    {K::Return, SDL_SCANCODE_RETURN},
    {K::Escape, SDL_SCANCODE_ESCAPE},
    {K::Tab, SDL_SCANCODE_TAB},
    {K::Backspace, SDL_SCANCODE_BACKSPACE},
    {K::Delete, SDL_SCANCODE_DELETE},
    {K::Insert, SDL_SCANCODE_INSERT},
    {K::Home, SDL_SCANCODE_HOME},
    {K::End, SDL_SCANCODE_END},
    {K::PageUp, SDL_SCANCODE_PAGEUP},
    {K::PageDown, SDL_SCANCODE_PAGEDOWN},
    {K::LeftShift, SDL_SCANCODE_LSHIFT},
    {K::RightShift, SDL_SCANCODE_RSHIFT},
    {K::LeftControl, SDL_SCANCODE_LCTRL},
    {K::RightControl, SDL_SCANCODE_RCTRL},
    {K::LeftAlt, SDL_SCANCODE_LALT},
    {K::RightAlt, SDL_SCANCODE_RALT},
    {K::Minus, SDL_SCANCODE_MINUS},
    {K::Equals, SDL_SCANCODE_EQUALS},
    {K::Comma, SDL_SCANCODE_COMMA},
    {K::Period, SDL_SCANCODE_PERIOD},
    {K::Slash, SDL_SCANCODE_SLASH},
    {K::F1, SDL_SCANCODE_F1},
    {K::F2, SDL_SCANCODE_F2},
    {K::F3, SDL_SCANCODE_F3},
    {K::F4, SDL_SCANCODE_F4},
    {K::F5, SDL_SCANCODE_F5},
    {K::F6, SDL_SCANCODE_F6},
    {K::F7, SDL_SCANCODE_F7},
    {K::F8, SDL_SCANCODE_F8},
    {K::F9, SDL_SCANCODE_F9},
    {K::F10, SDL_SCANCODE_F10},
    {K::F11, SDL_SCANCODE_F11},
    {K::F12, SDL_SCANCODE_F12},
};

// The keypad's Enter is the same key to a player as Return.
constexpr std::pair<SDL_Scancode, KeyCode> kAliases[] = {{SDL_SCANCODE_KP_ENTER, K::Return}};

// Input events look keys up constantly, so the rows are spread once into an array and each lookup
// is a single index.
const std::array<KeyCode, SDL_NUM_SCANCODES>& table() {
    static const auto built = [] {
        std::array<KeyCode, SDL_NUM_SCANCODES> t{};
        // None marks a scancode without a key; keyFromScancode turns it into nullopt.
        t.fill(KeyCode::None);
        for (auto [key, scancode] : kKeys) t[static_cast<std::size_t>(scancode)] = key;
        // Written after the main rows, so an alias would win if both named the same scancode.
        for (auto [scancode, key] : kAliases) t[static_cast<std::size_t>(scancode)] = key;
        return t;
    }();
    return built;
}

}  // namespace

std::optional<KeyCode> keyFromScancode(SDL_Scancode scancode) {
    // SDL_NUM_SCANCODES is the array's size, not a key, so it is rejected along with anything
    // above it. Without this check a stray value would index outside the table.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return std::nullopt;
    KeyCode key = table()[static_cast<std::size_t>(scancode)];
    if (key == KeyCode::None) return std::nullopt;
    return key;
}

// Only the main rows are searched, so Return gives SDL_SCANCODE_RETURN and never the keypad's
// Enter.
SDL_Scancode scancodeFromKey(KeyCode key) {
    for (auto [k, scancode] : kKeys)
        if (k == key) return scancode;
    // Reached for None and the Mouse codes, which have no place on the keyboard.
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace engine
