// The main window and its screens: the application object, TMyWindow, the screen state and input
// guard, the drawing primitives and play screen, the help screen.
#pragma once

#include "window/help_screen.h"
#include "window/main_window.h"
#include "window/play_screen.h"
#include "window/screen_state.h"
#include "window/screens.h"
