// The module the game's resources are loaded from.
#include "window/game_module.h"

namespace {

TModule* gameModule = nullptr;

}  // namespace

void SetGameModule(TModule* module) {
    gameModule = module;
}

TModule* GameModule() {
    return gameModule;
}

// Resources are found by name in the one executable, so a window built without an application
// (as in tests) still finds them through the null instance.
HINSTANCE GameInstance() {
    return gameModule != nullptr ? gameModule->GetInstance() : nullptr;
}
