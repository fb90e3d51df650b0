// The module whose resources the window loads: the running application, if there is one.
#pragma once

#include "platform/platform.h"

void SetGameModule(TModule* module);
TModule* GameModule();
HINSTANCE GameInstance();
