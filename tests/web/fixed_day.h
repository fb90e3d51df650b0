// What the headless references share with the page they are compared with: the time of day fixed
// to the second the page's clock was fixed to (the level is seeded from it), and the way from the
// name dialog to that level.
#pragma once

#include <ctime>

#include "support/script_steps.h"

namespace support {

// Every later time() of the program reads `second`.
void FixTimeOfDay(time_t second);

// The name "ANNA" and Easy, as the page's tests enter them.
inline void AddStepsToFirstLevel(ScriptSteps& steps) {
    steps.Add([] {
        headless::Type("ANNA");
        headless::Key(VK_RETURN);
    });
    steps.Add([] { headless::Key(VK_RETURN); });  // Easy
}

}  // namespace support
