// SDL scancodes (physical key positions, so WASD stays put on any layout) to the engine's key codes.
#pragma once

#include <SDL2/SDL_scancode.h>

#include <optional>

#include "engine/input/key_code.hpp"

namespace engine {

// The engine key at `scancode`; nullopt for keys the engine does not name.
std::optional<KeyCode> keyFromScancode(SDL_Scancode scancode);
SDL_Scancode scancodeFromKey(KeyCode key);

}  // namespace engine
