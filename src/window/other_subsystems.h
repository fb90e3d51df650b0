// What the screens use of the sound, dialog and hall-of-fame subsystems, until their own interface
// headers are merged here.
#pragma once

#include <cstdint>

// sound/
extern int16_t soundsOn;
extern int16_t voicesOn;
extern uint32_t songStartTick;
extern uint32_t titleFlashTick;
void PlayVoice(const char* fileName, unsigned int mode);

// dialogs/
extern char playerName[16];
extern int16_t nameDialogOpen;
extern int16_t difficultyDialogOpen;

// halloffame/
void RecordGame(int16_t difficulty, const char* player, int32_t points);
void ClearBottomFive(int16_t difficulty, const char* player, int32_t points);
