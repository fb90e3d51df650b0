// The help screen's text and its layout by the width of the client area.
#pragma once

#include <cstdint>

inline constexpr int kHelpLineCount = 28;
inline constexpr int kKeyNoteCount = 5;

extern const char* const HelpText[kHelpLineCount];

struct KeyNote {
    const char* text;
    int16_t row;          // the HelpText row it stands on
    bool inPointsColumn;  // else the keys column
};
extern const KeyNote KeyNotes[kKeyNoteCount];

struct HelpLayout {
    int16_t charHeight;  // also the line step
    int16_t charWidth;
    int16_t textX;
    int16_t pointsColumnX;
    int16_t keysColumnX;
    int16_t firstRowY;
};

HelpLayout HelpLayoutForWidth(int16_t clientWidth);
