// Code page 1252: Latin-1 with printable characters in 0x80 ... 0x9F.
#include "platform/text/code_page.h"

namespace platform {
namespace {

// 0x80 ... 0x9F; 0 where the code page leaves the byte unassigned.
constexpr char16_t kHighCharacters[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code point of a byte; `unassigned` for the bytes the code page leaves out.
char32_t CodePointOf(unsigned char byte, char32_t unassigned) {
    // Outside this range a byte equals its Latin-1 code point; inside it, subtracting 0x80 gives a
    // table index of 0 to 31.
    if (byte >= 0x80 && byte <= 0x9F) {
        const char32_t c = kHighCharacters[byte - 0x80];
        return c != 0 ? c : unassigned;
    }
    return byte;
}

// Writes at most three bytes, so c must not exceed 0xFFFF; bytes and table entries stay below
// that. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char byte) {
    // The byte is its own fallback, so 0x81 gives U+0081.
    return CodePointOf(byte, byte);
}

unsigned char UnicodeToCp1252(char32_t codePoint) {
    // 0x80 to 0x9F is left out here because those bytes stand for other characters, found by
    // searching the table.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighCharacters[i] != 0 && kHighCharacters[i] == codePoint) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return '?';
}

std::string Cp1252ToUtf8(const char* text, int length) {
    std::string out;
    if (text == nullptr || length <= 0) {
        return out;
    }
    // The extra 8 bytes only leave room for a few longer characters; the string still grows when
    // more is needed.
    out.reserve(static_cast<size_t>(length) + 8);
    for (int i = 0; i < length; ++i) {
        AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(text[i])));
    }
    return out;
}

std::string Cp1252ToTitleUtf8(const std::string& text) {
    std::string out;
    // Reading as unsigned char keeps bytes from 0x80 up positive where char is signed.
    for (unsigned char c : text) {
        AppendUtf8(out, CodePointOf(c, U'?'));
    }
    return out;
}

std::string Utf8ToCp1252(const std::string& utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        // A stray continuation byte, an impossible lead or a sequence cut off by the end of the
        // text costs one byte.
        if (length == 0 || i + length > utf8.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        // The shift leaves the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back('?');
            // Stepping over the lead alone lets the bytes after it be read afresh: E2 41 42 gives
            // "?AB".
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(UnicodeToCp1252(cp)));
        // A whole sequence yields one byte, so a four-byte character becomes a single '?'.
        i += length;
    }
    return out;
}

}  // namespace platform
