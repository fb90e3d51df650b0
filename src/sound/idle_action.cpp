// The main window's idle hook: starts the music when the loop first runs, changes songs when their
// time is up, and paces the flashing hall-of-fame title.
#include <ctime>
#include <optional>

#include "platform/platform.h"
#include "playfield/random.h"
#include "sound/sound.h"
#include "window/main_window.h"
#include "window/screen_state.h"

namespace {

constexpr uint32_t kTitleFlashMs = 300;

// The earlier of two moments as seen from `now` (either may lie across the 2^32 wrap).
uint32_t Earlier(uint32_t a, uint32_t b, uint32_t now) {
    return static_cast<int32_t>(a - now) <= static_cast<int32_t>(b - now) ? a : b;
}

}  // namespace

bool TMyWindow::IdleAction(long /*idleCount*/) {
    HWND window = GetHandle();

    if (musicStartPending == 1) {
        musicStartPending = 0;
        SeedRandom(static_cast<uint32_t>(time(nullptr)));
        currentSong = RandomBelow(6);
        rotateSongs = 1;
        songStartTick = titleFlashTick = GetTickCount();
        if (PlaySong(window, songFiles[currentSong])) {
            songStartTick = GetTickCount();
        }
    }

    // A song whose load failed after its open succeeded says so now, as a failed play would, and
    // the music is off.
    if (musicPlaying == 1) {
        if (const MCIERROR failed = platform::TakeSequencerLoadFailure(); failed != 0) {
            ReportMciError(window, failed);
            StopMusic(window);
        }
    }

    // The song's time runs from the moment it is heard. A device may hold a started song silent
    // for a while (a page sounds only from the player's first key or click): its clock then
    // starts when the device says the song was first heard, and its time is not up before.
    bool songHeld = false;
    if (musicPlaying == 1) {
        if (const std::optional<uint32_t> heard = platform::TakeSequencerSongHeard()) {
            songStartTick = *heard;
        }
        songHeld = platform::SequencerSongWaiting();
    }

    uint32_t now = GetTickCount();

    // Unsigned difference: the clock may wrap past 2^32 in the middle of a song. Whole seconds
    // and a strict comparison: a song of s seconds is changed after (s + 1) x 1000 ms.
    if (musicPlaying == 1 && !songHeld &&
        (now - songStartTick) / 1000u > static_cast<uint32_t>(songSeconds[currentSong])) {
        if (!StopMusic(window)) {
            return false;  // reported; wait for the next message before idling again
        }
        if (rotateSongs == 1) {
            currentSong = static_cast<int16_t>(currentSong + 1);
            if (currentSong == 6) {
                currentSong = 0;
            }
        }
        if (PlaySong(window, songFiles[currentSong])) {
            songStartTick = GetTickCount();
        }
    }

    if (currentScreen == HallOfFame && now - titleFlashTick > kTitleFlashMs) {
        FlashHallOfFameTitle();
        titleFlashTick = GetTickCount();
    }

    return true;
}

// The two clocks IdleAction keeps: the song's end, the first tick at which at least (seconds + 1)
// x 1000 ms have passed, and the next title flash, the first tick more than 300 ms after the last.
// Until the earlier of them only a message can change anything. A song that waits to be heard
// has no end yet: the device ends the wait when it is heard.
std::optional<uint32_t> TMyWindow::NextIdleTick() {
    if (musicStartPending == 1) {
        return GetTickCount();
    }
    std::optional<uint32_t> due;
    const uint32_t now = GetTickCount();
    if (musicPlaying == 1 && !platform::SequencerSongWaiting()) {
        due = songStartTick + (static_cast<uint32_t>(songSeconds[currentSong]) + 1u) * 1000u;
    }
    if (currentScreen == HallOfFame) {
        const uint32_t flash = titleFlashTick + kTitleFlashMs + 1u;
        due = due ? Earlier(*due, flash, now) : flash;
    }
    return due;
}
