// What the core keeps of each message box shown, for the tests to read.
#pragma once

#include <string>

#include "platform/types.h"

namespace platform {

struct MessageBoxRecord {
    std::string text;
    std::string caption;
    UINT style;
    int answer;
    bool ownerShown;  // false when it came up before its owner window was shown
    HWND owner;
};

}  // namespace platform
