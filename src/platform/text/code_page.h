// The Western Windows code page (1252), in which the game's texts and typed characters travel.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The Unicode code point of a code page 1252 byte.
char32_t Cp1252ToUnicode(unsigned char byte);
// The code page 1252 byte of a code point; '?' for a character the code page does not have.
unsigned char UnicodeToCp1252(char32_t codePoint);
// `length` bytes of code page 1252 text as UTF-8.
std::string Cp1252ToUtf8(const char* text, int length);

}  // namespace platform
