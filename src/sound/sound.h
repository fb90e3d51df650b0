// Sound and music: the two effect images held by the main window, the switches that gate effects
// and voices, the voices played by file name, and the MIDI music with its song clock and rotation.
// The effect store (LoadSounds, FreeSounds, PlayEffect) and IdleAction are TMyWindow members,
// declared in window/main_window.h and defined here.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// ---- effects and voices ------------------------------------------------------------------------

// Effects are heard only while soundsOn is set, voices only while voicesOn is set. Both start at 1
// and only the sound options dialog changes them (to exactly 1 or 0).
struct SoundSwitches {
    int16_t soundsOn = 1;
    int16_t voicesOn = 1;
};
extern SoundSwitches soundSwitches;
inline int16_t& soundsOn = soundSwitches.soundsOn;
inline int16_t& voicesOn = soundSwitches.voicesOn;

// The effect files in the order of the window's soundBuffers: 0 "squish.wav", 1 "pop.wav".
extern const char* const effectFiles[2];
inline constexpr int SquishEffect = 0;
inline constexpr int PopEffect = 1;

// Plays a voice file by name with SND_SYNC or SND_ASYNC, only when voicesOn is set.
void PlayVoice(const char* fileName, UINT mode);

// ---- music -------------------------------------------------------------------------------------

// The song table: file, play time in seconds, title shown in the music dialog.
extern const char* const songFiles[6];
extern const int16_t songSeconds[6];
extern const char* const songTitles[6];

// The music state, for one run.
struct MusicState {
    int16_t currentSong = 0;        // 0..5
    int16_t musicPlaying = 0;       // 1 from a successful PlaySong until the device is closed
    int16_t rotateSongs = 0;        // 1: the next song follows when the time is up; 0: the same
    int16_t musicStartPending = 1;  // 1 until the first IdleAction has started the music
    uint32_t songStartTick = 0;     // when the current song was started
    uint32_t titleFlashTick = 0;    // the last flash of the hall-of-fame title
    MCI_OPEN_PARMS openParams{};    // reused by every open; its device id names the open song
    MCI_PLAY_PARMS playParams{};    // reused by every play
};
extern MusicState musicState;
inline int16_t& currentSong = musicState.currentSong;
inline int16_t& musicPlaying = musicState.musicPlaying;
inline int16_t& rotateSongs = musicState.rotateSongs;
inline int16_t& musicStartPending = musicState.musicStartPending;
inline uint32_t& songStartTick = musicState.songStartTick;
inline uint32_t& titleFlashTick = musicState.titleFlashTick;
inline MCI_OPEN_PARMS& openParams = musicState.openParams;
inline MCI_PLAY_PARMS& playParams = musicState.playParams;

// Opens the sequencer on `fileName` and starts it playing in the background. True when the song
// is playing; on failure one error box owned by `window`, the device closed and musicPlaying 0.
bool PlaySong(HWND window, const char* fileName);
// Shows the error box for a failed sequencer command: a missing file has its own message and
// caption "MCI FILE ERROR", any other failure the platform's text with caption "MCI ERROR".
void ReportMciError(HWND window, DWORD code);
// Closes the song's device; musicPlaying becomes 0 whatever happens. A failed close is reported
// and gives false.
bool StopMusic(HWND window);
