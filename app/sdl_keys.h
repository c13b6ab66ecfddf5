#pragma once
// SDL's keys to ours. By position on the keyboard (scan codes), so WASD sits under the left hand
// whatever the layout prints on the keys.
#include <SDL_scancode.h>

#include "engine/input/key.h"

namespace app {

// Key::None for a key the game has no name for.
eng::Key KeyFromScancode(SDL_Scancode code);

}  // namespace app
