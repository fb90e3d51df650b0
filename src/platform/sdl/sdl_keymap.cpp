// SDL keys to the virtual key codes the game knows.
#include <initializer_list>

#include "platform/sdl/sdl_device.h"

namespace platform {

namespace {
struct KeyPair {
    SDL_Keycode sdl;
    UINT vk;
};
// The table is searched in order after the letter, digit, F-key and keypad 1 to 9 ranges have been
// tried, so an entry for a key in those ranges would never be reached. Left and right Shift, Ctrl
// and Alt share one code each, and so do the two Enter keys.
constexpr KeyPair kKeys[] = {
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, 0x21},
    {SDLK_PAGEDOWN, 0x22},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_INSERT, 0x2D},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_PAUSE, 0x13},
    {SDLK_PRINTSCREEN, 0x2C},
    {SDLK_NUMLOCKCLEAR, 0x90},
    {SDLK_SCROLLLOCK, 0x91},
    {SDLK_KP_0, 0x60},
    {SDLK_KP_MULTIPLY, 0x6A},
    {SDLK_KP_PLUS, 0x6B},
    {SDLK_KP_MINUS, 0x6D},
    {SDLK_KP_PERIOD, 0x6E},
    {SDLK_KP_DIVIDE, 0x6F},
    {SDLK_SEMICOLON, 0xBA},
    {SDLK_EQUALS, 0xBB},
    {SDLK_COMMA, 0xBC},
    {SDLK_MINUS, 0xBD},
    {SDLK_PERIOD, 0xBE},
    {SDLK_SLASH, 0xBF},
    {SDLK_BACKQUOTE, 0xC0},
    {SDLK_LEFTBRACKET, 0xDB},
    {SDLK_BACKSLASH, 0xDC},
    {SDLK_RIGHTBRACKET, 0xDD},
    {SDLK_QUOTE, 0xDE},
    {SDLK_LGUI, 0x5B},
    {SDLK_RGUI, 0x5C},
    {SDLK_APPLICATION, 0x5D},
};
}  // namespace

UINT VirtualKeyForSdlKey(SDL_Keycode key, SDL_Scancode scancode) {
    if (key >= SDLK_a && key <= SDLK_z) {
        // SDL's letter keys carry lower-case codes while the result is upper case: SDLK_c gives
        // 'A' + 2, which is 'C'.
        return static_cast<UINT>('A' + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<UINT>('0' + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return VK_F1 + static_cast<UINT>(key - SDLK_F1);
    }
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        // SDL numbers keypad 1 to 9 in a row with 0 after 9, so keypad 0 has its own entry in the
        // table. Keypad 5 gives 0x61 + 4 = 0x65.
        return 0x61 + static_cast<UINT>(key - SDLK_KP_1);
    }
    for (const KeyPair& pair : kKeys) {
        if (pair.sdl == key) {
            return pair.vk;
        }
    }
    // A key of another layout (an accented letter): its position on a US keyboard.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        return static_cast<UINT>('A' + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        // Scancodes also run 1 to 9 and then 0, hence the separate test below. On a French layout
        // the unshifted key in the 1 position yields '&', which matches nothing above, and becomes
        // '1' here.
        return static_cast<UINT>('1' + (scancode - SDL_SCANCODE_1));
    }
    if (scancode == SDL_SCANCODE_0) {
        return '0';
    }
    return 0;
}

}  // namespace platform
