// What the stand-ins let a test see that the real platform shows in other ways.
#pragma once

namespace standins {
extern int flashCount;  // calls of FlashHallOfFameTitle
}
