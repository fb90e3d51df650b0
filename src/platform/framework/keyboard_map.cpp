// Keys and the characters they type.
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
// No character appears twice in this table, so KeyForCharacter can read it backwards and find one
// key.
constexpr PunctuationKey kPunctuation[] = {
    {0xBA, ';', ':'},  {0xBB, '=', '+'}, {0xBC, ',', '<'},  {0xBD, '-', '_'},
    {0xBE, '.', '>'},  {0xBF, '/', '?'}, {0xC0, '`', '~'},  {0xDB, '[', '{'},
    {0xDC, '\\', '|'}, {0xDD, ']', '}'}, {0xDE, '\'', '"'},
};
// Indexed by the digit: entry 5 is '%', typed by Shift+5. The string must start with the character
// above 0, not the one above 1.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

int CharacterForKey(UINT virtualKey, bool shift, bool capsLock) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // Shift and Caps Lock cancel each other out: a letter is a capital only when exactly one
        // of them is on.
        bool upper = shift != capsLock;
        return upper ? static_cast<int>(virtualKey) : static_cast<int>(virtualKey - 'A' + 'a');
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        return shift ? kShiftedDigits[virtualKey - '0'] : static_cast<int>(virtualKey);
    }
    if (virtualKey >= 0x60 && virtualKey <= 0x69) {  // the numeric keypad's digits
        // Shift and Caps Lock play no part here: key 0x65 gives '5' in either state.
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
            // Going through unsigned char keeps the result from being negative, so it cannot be
            // confused with the -1 for no character.
            return static_cast<unsigned char>(shift ? p.shifted : p.plain);
        }
    }
    return -1;
}

// On false virtualKey is left as it was, while shift has already been cleared. Caps Lock is taken
// to be off: a capital letter always asks for Shift.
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
    // strchr also finds the terminating zero, so without the test of character itself a 0 byte
    // would match at index 10 and yield a key past '9'.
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
        // Line feed shares the Return key, but CharacterForKey turns that key back into '\r' only.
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

}  // namespace platform
