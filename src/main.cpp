// The program's entry: the platform layer's start-up calls OwlMain.
#include "resources/game_resources.h"
#include "window/main_window.h"

int OwlMain(int /*argc*/, char* /*argv*/[]) {
    RegisterGameResources();
    TMyApp app;
    return app.Run();
}
