// Sound and music services: one sound channel for WAV files and in-memory WAV images, movable
// global memory blocks, and the MIDI sequencer device.
#pragma once

#include "platform/types.h"

// sndPlaySound flags (the game passes 0, 1, 4 and 5).
inline constexpr UINT SND_SYNC = 0x0000;
inline constexpr UINT SND_ASYNC = 0x0001;
inline constexpr UINT SND_NODEFAULT = 0x0002;
inline constexpr UINT SND_MEMORY = 0x0004;

// Plays a WAV file by name, or with SND_MEMORY a whole WAV image at `sound` (the image must lie in a
// global memory block; nothing beyond that block is read). A new request cuts off the sound still
// playing. A synchronous play returns when the sound has ended. A file that cannot be found or read
// plays the default sound unless SND_NODEFAULT is given.
BOOL sndPlaySound(const char* sound, UINT flags);

// Movable global memory.
inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // null on success
DWORD GlobalSize(HGLOBAL block);

// The MCI sequencer.
using MCIERROR = DWORD;
using MCIDEVICEID = WORD;
inline constexpr UINT MCI_OPEN = 0x0803;
inline constexpr UINT MCI_CLOSE = 0x0804;
inline constexpr UINT MCI_PLAY = 0x0806;
inline constexpr DWORD MCI_NOTIFY = 0x00000001;
inline constexpr DWORD MCI_WAIT = 0x00000002;
inline constexpr DWORD MCI_OPEN_TYPE = 0x00002000;
inline constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
inline constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;

struct MCI_OPEN_PARMS {
    DWORD dwCallback = 0;
    MCIDEVICEID wDeviceID = 0;
    WORD wReserved0 = 0;
    const char* lpstrDeviceType = nullptr;
    const char* lpstrElementName = nullptr;
    const char* lpstrAlias = nullptr;
};

struct MCI_PLAY_PARMS {
    DWORD dwCallback = 0;
    DWORD dwFrom = 0;
    DWORD dwTo = 0;
};

// 0 on success; MCIERR_FILE_NOT_FOUND for a missing file; a distinct code for every other failure.
MCIERROR mciSendCommand(MCIDEVICEID device, UINT message, DWORD flags, void* params);
// A clear text for every code mciSendCommand returns, cut to `length` - 1 characters.
BOOL mciGetErrorString(MCIERROR code, char* buffer, UINT length);
