// Resetting the game's program-wide state as a whole.
#include "window/game_state.h"

#include "dialogs/dialogs.h"
#include "halloffame/halloffame.h"
#include "playfield/play_field.h"
#include "sound/sound.h"
#include "window/game_module.h"
#include "window/main_window.h"
#include "window/play_screen.h"
#include "window/screen_state.h"

// Each part is assigned a freshly initialised struct, so the defaults in its declaration are the
// starting values. References such as currentScreen stay bound, because the global objects
// themselves are kept.
void ResetGameState() {
    ResetPlayFieldState();
    soundSwitches = SoundSwitches{};
    musicState = MusicState{};
    dialogState = DialogState{};
    hallOfFame = HallOfFameState{};
    screenFlow = ScreenFlow{};
    windowPlace = WindowPlace{};
    statusBar = StatusBar{};
    SetGameModule(nullptr);
}
