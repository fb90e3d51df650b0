// Dialog templates for the tests, registered as the program's resources.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/resources.h"
#include "platform/framework/framework.h"

namespace fixtures {

// A difficulty-like dialog: two default buttons, a group box and three radio buttons in one
// group (only the first control starts a group).
inline constexpr const char* kChoice = R"(50 DIALOG 144, 74, 75, 95
STYLE WS_POPUP | WS_VISIBLE | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
CAPTION "HOW HARD"
FONT 8, "MS Sans Serif"
BEGIN
  CONTROL "OK", IDOK, "BUTTON", BS_DEFPUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 6, 75, 28, 14
  CONTROL "Quit", IDCANCEL, "BUTTON", BS_DEFPUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 41, 75, 28, 14
  CONTROL "Difficulty", 105, "BUTTON", BS_GROUPBOX | WS_CHILD | WS_VISIBLE, 10, 5, 55, 60
  CONTROL "Easy", 102, "BUTTON", BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 17, 20, 40, 10
  CONTROL "Medium", 103, "BUTTON", BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 17, 35, 40, 10
  CONTROL "Hard", 104, "BUTTON", BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 17, 50, 40, 10
END
)";

// A name-like dialog: no caption, no button, one edit box without automatic scrolling.
inline constexpr const char* kName = R"(51 DIALOG 238, 174, 49, 16
STYLE WS_POPUP | WS_VISIBLE | WS_BORDER | DS_MODALFRAME | DS_SETFONT
FONT 9, "MS Sans Serif"
BEGIN
  CONTROL "", 101, "EDIT", ES_LEFT | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 1, 1, 47, 14
END
)";

// Check boxes and two radio groups split by WS_GROUP, an edit box that scrolls, a static text.
inline constexpr const char* kOptions = R"(52 DIALOG 10, 10, 120, 120
STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
CAPTION "OPTIONS"
FONT 8, "MS Sans Serif"
BEGIN
  CONTROL "OK", IDOK, "BUTTON", BS_DEFPUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 100, 40, 14
  CONTROL "Cancel", IDCANCEL, "BUTTON", BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 60, 100, 40, 14
  CONTROL "Voices on", 141, "BUTTON", BS_AUTOCHECKBOX | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 12
  CONTROL "Red", 150, "BUTTON", BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 10, 30, 40, 10
  CONTROL "Blue", 151, "BUTTON", BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE, 10, 42, 40, 10
  CONTROL "Big", 160, "BUTTON", BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP, 60, 30, 40, 10
  CONTROL "Small", 161, "BUTTON", BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE, 60, 42, 40, 10
  CONTROL "", 170, "EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_GROUP, 10, 60, 40, 12
  CONTROL "Orvikon", -1, "STATIC", SS_CENTER | WS_CHILD | WS_VISIBLE | WS_GROUP, 10, 80, 100, 8
END
)";

// Texts too long for their controls and a caption too long for its bar; every control has empty
// face to its right.
inline constexpr const char* kCramped = R"(54 DIALOG 10, 10, 80, 110
STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
CAPTION "A CAPTION FAR TOO LONG FOR ITS BAR"
FONT 8, "MS Sans Serif"
BEGIN
  CONTROL "Liszt - Hungarian Rhapsodie no. 2", 130, "BUTTON", BS_AUTORADIOBUTTON | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 4, 40, 12
  CONTROL "Rotate thru all songs", 136, "BUTTON", BS_AUTOCHECKBOX | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 4, 20, 30, 12
  CONTROL "Kelvane ver 1.1", -1, "STATIC", WS_CHILD | WS_VISIBLE | WS_GROUP, 4, 36, 20, 8
  CONTROL "Difficulty levels", 105, "BUTTON", BS_GROUPBOX | WS_CHILD | WS_VISIBLE, 4, 48, 30, 24
  CONTROL "Cancel everything", IDCANCEL, "BUTTON", BS_PUSHBUTTON | WS_CHILD | WS_VISIBLE, 4, 80, 30, 14
  CONTROL "", 170, "EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 4, 96, 30, 12
END
)";

// A template with a syntax error.
inline constexpr const char* kBroken = "53 DIALOG 1, 2, 3\nBEGIN\nEND\n";

inline void Register() {
    static const std::string texts[] = {kChoice, kName, kOptions, kBroken, kCramped};
    static const platform::ResourceEntry table[] = {
        {platform::ResourceKind::Dialog, "50",
         reinterpret_cast<const unsigned char*>(texts[0].data()), texts[0].size()},
        {platform::ResourceKind::Dialog, "51",
         reinterpret_cast<const unsigned char*>(texts[1].data()), texts[1].size()},
        {platform::ResourceKind::Dialog, "52",
         reinterpret_cast<const unsigned char*>(texts[2].data()), texts[2].size()},
        {platform::ResourceKind::Dialog, "53",
         reinterpret_cast<const unsigned char*>(texts[3].data()), texts[3].size()},
        {platform::ResourceKind::Dialog, "54",
         reinterpret_cast<const unsigned char*>(texts[4].data()), texts[4].size()},
    };
    platform::SetResourceTable(table, sizeof table / sizeof table[0]);
}

}  // namespace fixtures
