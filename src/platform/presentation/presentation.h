// What every real device does alike, decided here from the facts the device reports; the device
// carries out the decisions. No device library is used, so the desktop and the browser device
// call the same rules:
// - window_placement.h: the emulated screen mode for the usable desktop, and the restored window;
// - letterbox.h: where the view lies in a window of another size, and mouse positions mapped
//   back; view_scaler.h: the view scaled to that size;
// - system_keys.h: the keys the system keeps (Alt, F10, Alt+key, Alt+F4), F11 and Alt+Enter, and
//   the window state around a full screen;
// - pointer.h: which left press is a double click;
// - startup_expose.h: which exposures the first paint covers already.
#pragma once

#include "platform/presentation/letterbox.h"
#include "platform/presentation/pointer.h"
#include "platform/presentation/startup_expose.h"
#include "platform/presentation/system_keys.h"
#include "platform/presentation/view_scaler.h"
#include "platform/presentation/window_placement.h"
