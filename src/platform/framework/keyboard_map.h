// Keys and characters: the character a virtual key types and the key that types a character
// (the characters are code page 1252 bytes, platform/text/code_page.h).
#pragma once

#include "platform/types.h"

namespace platform {

// The character a key types with the given Shift and Caps Lock state; -1 for a key that types
// none (Shift, F1, the arrows). Return, Backspace, Tab and Escape type their control characters.
int CharacterForKey(UINT virtualKey, bool shift, bool capsLock);

// The key (and whether Shift is needed) that types a character on a US keyboard; false for a
// character no single key types.
bool KeyForCharacter(unsigned char character, UINT& virtualKey, bool& shift);

}  // namespace platform
