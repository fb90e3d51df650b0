// The dead-end test of the settled field.
#pragma once

#include <cstdint>

// 1 when the settled field, which still holds blocks, offers no swap that could make a line any
// more; 0 otherwise. Reads the field and changes nothing.
int16_t IsDeadEnd();
