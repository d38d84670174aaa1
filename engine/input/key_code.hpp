// Keyboard keys. The names (keyName / keyFromName) are the ones input scripts and scene files use.
#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    // The mouse buttons 0, 1 and 2, for bindings that take a key or a button: Input reads them from the
    // pointer's buttons.
    Mouse0,
    Mouse1,
    Mouse2,
};

std::string_view keyName(KeyCode key);
std::optional<KeyCode> keyFromName(std::string_view name);
// For scene files: every key with its name.
const std::vector<std::pair<std::string_view, KeyCode>>& enumNames(KeyCode);

}  // namespace engine
