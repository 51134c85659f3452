#pragma once

#include "platform/input/KeyCode.h"

#include <SDL_scancode.h>

namespace Engine {

// Physical key positions to the engine's key codes. Scancodes, not key symbols, so WASD and the
// console key stay where they are on any keyboard layout.
class KeyMap {
public:
    static KeyCode FromScancode(SDL_Scancode scancode);
};

} // namespace Engine
