// The keys the system keeps to itself. On the platform the game was written for, Alt, F10 and
// every key pressed with Alt were system keys: they opened the window menu and never reached the
// window's key and character handlers nor a dialog. Alt+F4 closed the window. Alt together with
// Ctrl is not a system key (that is AltGr on many layouts, which types characters).
#include "platform/sdl/sdl_device.h"

namespace platform {

SystemKey ClassifySystemKey(SDL_Keycode key, Uint16 modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0 && (modifiers & KMOD_CTRL) == 0;
    if (alt && key == SDLK_F4) {
        return SystemKey::Close;
    }
    if (key == SDLK_LALT || key == SDLK_RALT || key == SDLK_F10 || alt) {
        return SystemKey::Swallow;
    }
    return SystemKey::None;
}

}  // namespace platform
