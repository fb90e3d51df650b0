// The busy wait that paces the vanishing animation on the hooks' clock.
#include "playfield/playfield_hooks.h"
#include "playfield/swap_and_cascade.h"

void WaitMilliseconds(uint32_t milliseconds) {
    // Unsigned differences stay right when the clock wraps round.
    const uint32_t start = Hooks().TickCount();
    while (Hooks().TickCount() - start < milliseconds) {
    }
}
