// The game's program-wide state, in its named parts: the play field (playfield/play_field.h), the
// sound switches and the music (sound/sound.h), the dialogs' values (dialogs/dialogs.h), the top
// ten (halloffame/halloffame.h), the screen flow (window/screen_state.h), the main window's place
// (window/main_window.h) and the status bar (window/play_screen.h). The game's code reaches each
// value by its own name (currentScreen, soundsOn, playerName, ...).
#pragma once

// Puts every part back as at program start: screen EnterName, sounds and voices on, player
// "KID1", an empty top ten, the random generator unseeded, the play field's silent hooks. For a
// fresh run in the same process (each test starts with it); no main window may be alive.
void ResetGameState();
