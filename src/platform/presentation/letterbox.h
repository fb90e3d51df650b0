// Where the client view lies in a window of another size (as large as fits with its aspect kept,
// centred, with bars around it), and a window position mapped back to the view.
#pragma once

#include "platform/presentation/rect.h"

namespace platform::presentation {

// Where a view of viewW x viewH appears in a window of windowW x windowH.
Rect Letterbox(int viewW, int viewH, int windowW, int windowH);

// A window position as a view position, through the placement of Letterbox.
void WindowToView(const Rect& placed, int viewW, int viewH, int& x, int& y);

}  // namespace platform::presentation
