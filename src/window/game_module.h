// The module whose resources the window loads: the running application, if there is one.
#pragma once

#include "platform/framework/framework.h"

void SetGameModule(TModule* module);
TModule* GameModule();
HINSTANCE GameInstance();
