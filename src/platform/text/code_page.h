// The Western Windows code page (1252), in which the game's texts and typed characters travel.
// One table serves every use; they differ only in what becomes of the five bytes the code page
// leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The Unicode code point of a code page 1252 byte, as text is drawn: an unassigned byte keeps
// its C1 control code point.
char32_t Cp1252ToUnicode(unsigned char byte);
// The code page 1252 byte of a code point; '?' for a character the code page does not have (the
// C1 controls of the unassigned bytes among them), as a typed character arrives.
unsigned char UnicodeToCp1252(char32_t codePoint);
// `length` bytes of code page 1252 text as UTF-8, as text is drawn.
std::string Cp1252ToUtf8(const char* text, int length);
// A caption as UTF-8 for the window's title: an unassigned byte shows as '?', since a title bar
// shows a control code as nothing at all.
std::string Cp1252ToTitleUtf8(const std::string& text);
// Typed UTF-8 text as code page 1252 bytes: a character outside the code page, and every byte of
// malformed UTF-8, become '?'.
std::string Utf8ToCp1252(const std::string& utf8);

}  // namespace platform
