// Dialog templates: the resource-script text of one dialog, read at run time.
//   3 DIALOG 144, 74, 75, 95
//   STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT
//   CAPTION "HOW HARD"
//   FONT 8, "MS Sans Serif"
//   BEGIN
//     CONTROL "OK", IDOK, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 6, 75, 28, 14
//   END
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

struct ControlTemplate {
    std::string text;
    int id = 0;
    std::string className;  // upper case: "BUTTON", "EDIT", "STATIC"
    DWORD style = 0;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
};

struct DialogTemplate {
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;  // dialog units
    DWORD style = 0;
    std::string caption;
    int pointSize = 0;  // 0: no FONT statement
    std::string face;
    std::vector<ControlTemplate> controls;
};

// Parses one dialog; on failure `error` says what and on which line.
bool ParseDialogTemplate(const std::string& text, DialogTemplate& result, std::string& error);

// The value of a style name (WS_TABSTOP, BS_AUTORADIOBUTTON, ...); false for an unknown name.
bool StyleValue(const std::string& name, DWORD& value);

}  // namespace platform
