// The message boxes the code under test has shown, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct ShownMessage {
    std::string text;
    std::string caption;
    UINT style;
    HWND owner;
};

std::vector<ShownMessage> ShownMessages();
