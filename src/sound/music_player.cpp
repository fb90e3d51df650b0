// The music player: one song at a time on the sequencer device, started and stopped here for the
// idle clock and the two dialogs that switch the music.
#include <cstdio>

#include "platform/platform.h"
#include "sound/sound.h"

MusicState musicState;

namespace {

constexpr const char* kSequencer = "sequencer";
constexpr DWORD kOpenFlags = MCI_WAIT | MCI_OPEN_ELEMENT | MCI_OPEN_TYPE;

}  // namespace

bool PlaySong(HWND window, const char* fileName) {
    musicPlaying = 0;
    openParams.lpstrDeviceType = kSequencer;
    openParams.lpstrElementName = fileName;
    MCIERROR result = mciSendCommand(0, MCI_OPEN, kOpenFlags, &openParams);
    if (result != 0) {
        ReportMciError(window, result);
        return false;
    }
    // The completion notice goes to the window, which ignores it: songs change by the clock.
    playParams.dwCallback = static_cast<DWORD>(reinterpret_cast<uintptr_t>(window));
    result = mciSendCommand(openParams.wDeviceID, MCI_PLAY, MCI_NOTIFY, &playParams);
    if (result != 0) {
        ReportMciError(window, result);
        mciSendCommand(openParams.wDeviceID, MCI_CLOSE, 0, nullptr);
        return false;
    }
    musicPlaying = 1;
    return true;
}

void ReportMciError(HWND window, DWORD code) {
    char text[100] = {};
    // The platform gives a text even for a code it does not know; fall back only on none at all.
    mciGetErrorString(code, text, sizeof text);
    if (text[0] == '\0') {
        std::snprintf(text, sizeof text, "The music device reported error %lu.",
                      static_cast<unsigned long>(code));
    }
    if (code == MCIERR_FILE_NOT_FOUND) {
        MessageBox(window,
                   "A midi music file could not be found on your hard drive, so the music is being "
                   "turned off.",
                   "MCI FILE ERROR", MB_ICONEXCLAMATION);
    } else {
        MessageBox(window, text, "MCI ERROR", MB_ICONEXCLAMATION);
    }
}

bool StopMusic(HWND window) {
    MCIERROR result = mciSendCommand(openParams.wDeviceID, MCI_CLOSE, 0, nullptr);
    musicPlaying = 0;
    if (result != 0) {
        ReportMciError(window, result);
        return false;
    }
    return true;
}
