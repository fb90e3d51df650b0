// Answering the message boxes a test does not look at.
#pragma once

#include "platform/headless/headless.h"

namespace support {

// From now on every message box is answered with Return as soon as it waits for input (the
// script's dry handler); a test that has its own script replaces it.
inline void AnswerBoxesWithReturn() {
    headless::SetScriptDryHandler([] { headless::Key(VK_RETURN); });
}

}  // namespace support
