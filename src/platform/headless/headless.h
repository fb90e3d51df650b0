// The headless device: the whole program runs as on the real window, with a scripted input queue,
// a virtual clock, silent audio that is recorded, and readable pixels. For tests and benchmarks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/recorder.h"
#include "platform/types.h"

namespace headless {

struct Options {
    int screenWidth = 640;  // any size; 640x480, 800x600 and 1024x768 are the real modes
    int screenHeight = 480;
    uint32_t startTick = 100000;  // the virtual clock at start
    uint32_t tickStep = 1;        // each GetTickCount() read advances the clock by this much
    // Presents as the real window does, at once and in busy waits too, keeping a presented copy
    // of the view that takes only the rows each present names (PresentedView, Presents).
    bool presentsLive = false;
    // Sound only from the first key or mouse button the script delivers, as a page's: a song
    // started before then waits to be heard and is heard from that moment.
    bool soundAfterFirstInput = false;
};

// Makes the headless device current and resets the platform core (windows, queue, records,
// clock, sound channel, sequencer). Call before constructing any window.
void Install(const Options& options = Options());

// ---- scripted input ----------------------------------------------------------------------------
// Events are queued in order. Mouse positions are client coordinates of the main window; a mouse
// event while a dialog or message box is open is first mapped to screen coordinates (client
// y + 19) and goes to the popup under it. Keys go to the active popup, else the main window.
// An event with `atTick` set moves the clock forward to that tick (never back) when it is
// delivered. Delivery of a key: WM_KEYDOWN with the virtual key, then, for a key that types a
// character, WM_CHAR with its code page 1252 byte, then WM_KEYUP.
void MouseMove(int x, int y, uint32_t atTick = 0);
void LeftDown(int x, int y, uint32_t atTick = 0);
void LeftUp(int x, int y, uint32_t atTick = 0);
void LeftClick(int x, int y, uint32_t atTick = 0);        // down and up
void LeftDoubleClick(int x, int y, uint32_t atTick = 0);  // down, up, WM_LBUTTONDBLCLK, up
void RightDown(int x, int y, uint32_t atTick = 0);
// A screen-coordinate click (for popups placed in screen coordinates).
void ScreenClick(int screenX, int screenY, uint32_t atTick = 0);
void KeyDown(UINT virtualKey, uint32_t atTick = 0);       // WM_KEYDOWN only (Shift, F1, ...)
void KeyUp(UINT virtualKey, uint32_t atTick = 0);         // WM_KEYUP only (releases Shift)
void Char(unsigned char character, uint32_t atTick = 0);  // WM_CHAR only
// Key down, its character if any (after the script's Shift and Caps Lock state), key up.
void Key(UINT virtualKey, uint32_t atTick = 0);
void Type(const std::string& utf8Text);  // one Key per character (Shift as needed)
void Expose();        // the window was covered and uncovered: a full repaint request
void CloseRequest();  // the system asks the main window to close
// Lets the program idle until the clock reaches `tick` (the loop's yields advance it).
void IdleUntil(uint32_t tick);

// Called whenever a message loop (main or modal) finds the script empty; it may queue more input.
// When it queues nothing (or no handler is set) the run fails: the failure is recorded, every
// modal loop ends with IDCANCEL / IDNO, the main window is destroyed and Run() returns -1.
void SetScriptDryHandler(std::function<void()> handler);
bool ScriptRanDry();
size_t PendingInput();

// ---- clock --------------------------------------------------------------------------------
uint32_t Ticks();  // the virtual clock, without advancing it
void SetTicks(uint32_t tick);
void AdvanceTicks(uint32_t ms);

// ---- records ---------------------------------------------------------------------------------
using MessageBoxRecord = platform::MessageBoxRecord;
struct SoundRecord {
    std::string name;  // file name, or "<memory>" for SND_MEMORY plays
    UINT flags;
    uint32_t lengthMs;  // from the WAV header; the default sound's length for a missing file
    bool defaultSound;  // the platform's default sound played in place of a missing/unreadable file
    bool refused;       // an invalid image, nothing played
    uint32_t tick;      // when it started
};
struct MciRecord {
    UINT message;  // MCI_OPEN, MCI_PLAY, MCI_CLOSE
    std::string element;
    DWORD result;
    uint32_t tick;
};
// Every caption the main window had, in order (setting the caption it already has adds none).
const std::vector<std::string>& Captions();
const std::vector<MessageBoxRecord>& MessageBoxes();
const std::vector<SoundRecord>& Sounds();
const std::vector<MciRecord>& MciCommands();
// The background load of every song opened from now on fails with `code` after its open has
// succeeded, as a sound font the synthesizer rejects does (0: loads succeed again).
void FailSongLoads(DWORD code);
// The synthesizer gain the last song opened was loaded with (0 before any).
double LastSongGain();
int PaintCount();  // how many Paint calls the main window has had
int IdleCalls();   // how many IdleAction calls the main loop has made
// Every wait for input that a message loop made: from `tick` until the tick `until` or input
// (timed: the main loop's wait for the next idle work), or for input only.
struct WaitRecord {
    uint32_t tick;
    bool timed;
    uint32_t until;
};
const std::vector<WaitRecord>& Waits();
int FramesHeld();  // how many PresentFrame(true) holds there were
// Every sleep of a busy wait (a vanishing ring's pause): from `tick`, until the clock read `until`.
struct SleepRecord {
    uint32_t tick;
    uint32_t until;
};
const std::vector<SleepRecord>& Sleeps();
// With presentsLive: every present, the client view rows it named (top ... bottom - 1), and the
// view as those presents left it.
struct PresentRecord {
    int top;
    int bottom;
    uint32_t tick;
};
const std::vector<PresentRecord>& Presents();
const platform::Surface& PresentedView();

// ---- pixels ----------------------------------------------------------------------------------
// 0x00RRGGBB. Client pixels of the main window; screen pixels are the composed emulated screen
// (desktop, main window, popups).
uint32_t ClientPixel(int x, int y);
uint32_t ScreenPixel(int x, int y);
bool SaveClientPng(const std::string& path);
bool SaveScreenPng(const std::string& path);

}  // namespace headless
