// Keys and characters: the virtual keys that type a character, and the Western Windows code page
// (1252) in which characters reach WM_CHAR.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace platform {

// The character a key types with the given Shift and Caps Lock state; -1 for a key that types
// none (Shift, F1, the arrows). Return, Backspace, Tab and Escape type their control characters.
int CharacterForKey(UINT virtualKey, bool shift, bool capsLock);

// The key (and whether Shift is needed) that types a character on a US keyboard; false for a
// character no single key types.
bool KeyForCharacter(unsigned char character, UINT& virtualKey, bool& shift);

// One code point to its code page 1252 byte; '?' for a character outside the code page.
unsigned char CodePointToCp1252(uint32_t codePoint);
uint32_t Cp1252ToCodePoint(unsigned char character);
// Whole strings; malformed UTF-8 bytes become '?'.
std::string Utf8ToCp1252(const std::string& utf8);
std::string Cp1252ToUtf8(const std::string& text);

}  // namespace platform
