// The wait that paces the vanishing animation on the hooks' clock. It handles no message; between
// its readings of the clock it sleeps towards the deadline instead of spinning a core.
#include "playfield/playfield_hooks.h"
#include "playfield/swap_and_cascade.h"

void WaitMilliseconds(uint32_t milliseconds) {
    // Unsigned differences stay right when the clock wraps round.
    const uint32_t start = Hooks().TickCount();
    for (;;) {
        const uint32_t elapsed = Hooks().TickCount() - start;
        if (elapsed >= milliseconds) {
            return;
        }
        Hooks().SleepUntil(start + milliseconds);
    }
}
