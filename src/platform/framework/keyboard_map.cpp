// Keys, characters and code page 1252.
#include <cstring>

#include "platform/framework/keyboard_map.h"

namespace platform {

namespace {

// The OEM punctuation keys of a US keyboard: virtual key, unshifted and shifted character.
struct PunctuationKey {
    UINT key;
    char plain;
    char shifted;
};
constexpr PunctuationKey kPunctuation[] = {
    {0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'},  {0xBD, '-', '_'},
    {0xBE, '.', '>'},  {0xBF, '/', '?'}, {0xC0, '`', '~'},  {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// Code points of the bytes 0x80 ... 0x9F; 0 where the code page leaves the byte undefined.
constexpr uint32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

int CharacterForKey(UINT virtualKey, bool shift, bool capsLock) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        bool upper = shift != capsLock;
        return upper ? static_cast<int>(virtualKey) : static_cast<int>(virtualKey - 'A' + 'a');
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        return shift ? kShiftedDigits[virtualKey - '0'] : static_cast<int>(virtualKey);
    }
    if (virtualKey >= 0x60 && virtualKey <= 0x69) {  // the numeric keypad's digits
        return static_cast<int>('0' + (virtualKey - 0x60));
    }
    switch (virtualKey) {
        case VK_SPACE:
            return ' ';
        case VK_RETURN:
            return '\r';
        case VK_BACK:
            return '\b';
        case VK_TAB:
            return '\t';
        case VK_ESCAPE:
            return 0x1B;
        default:
            break;
    }
    for (const PunctuationKey& p : kPunctuation) {
        if (p.key == virtualKey) {
            return static_cast<unsigned char>(shift ? p.shifted : p.plain);
        }
    }
    return -1;
}

bool KeyForCharacter(unsigned char character, UINT& virtualKey, bool& shift) {
    shift = false;
    if (character >= 'a' && character <= 'z') {
        virtualKey = character - 'a' + 'A';
        return true;
    }
    if (character >= 'A' && character <= 'Z') {
        virtualKey = character;
        shift = true;
        return true;
    }
    if (character >= '0' && character <= '9') {
        virtualKey = character;
        return true;
    }
    if (const char* at = std::strchr(kShiftedDigits, character); at != nullptr && character) {
        virtualKey = static_cast<UINT>('0' + (at - kShiftedDigits));
        shift = true;
        return true;
    }
    switch (character) {
        case ' ':
            virtualKey = VK_SPACE;
            return true;
        case '\r':
        case '\n':
            virtualKey = VK_RETURN;
            return true;
        case '\t':
            virtualKey = VK_TAB;
            return true;
        case '\b':
            virtualKey = VK_BACK;
            return true;
        default:
            break;
    }
    for (const PunctuationKey& p : kPunctuation) {
        if (static_cast<unsigned char>(p.plain) == character ||
            static_cast<unsigned char>(p.shifted) == character) {
            virtualKey = p.key;
            shift = static_cast<unsigned char>(p.shifted) == character;
            return true;
        }
    }
    return false;
}

unsigned char CodePointToCp1252(uint32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == codePoint) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return '?';
}

uint32_t Cp1252ToCodePoint(unsigned char character) {
    if (character >= 0x80 && character < 0xA0) {
        uint32_t cp = kHighControls[character - 0x80];
        return cp != 0 ? cp : '?';
    }
    return character;
}

std::string Utf8ToCp1252(const std::string& utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + length > utf8.size()) {
            out.push_back('?');
            ++i;
            continue;
        }
        uint32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back('?');
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(CodePointToCp1252(cp)));
        i += length;
    }
    return out;
}

std::string Cp1252ToUtf8(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        uint32_t cp = Cp1252ToCodePoint(c);
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace platform
