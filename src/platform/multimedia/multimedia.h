// Sound and music services: one sound channel for WAV files and in-memory WAV images, movable
// global memory blocks, and the MIDI sequencer device. Sound and music files named by bare name
// are looked up in the current directory, then in the installed data folder (files/files.h).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/files/files.h"
#include "platform/types.h"

// sndPlaySound flags (the game passes 0, 1, 4 and 5).
inline constexpr UINT SND_SYNC = 0x0000;
inline constexpr UINT SND_ASYNC = 0x0001;
inline constexpr UINT SND_NODEFAULT = 0x0002;
inline constexpr UINT SND_MEMORY = 0x0004;

// Plays a WAV file by name, or with SND_MEMORY a whole WAV image at `sound` (the image must lie in
// a global memory block; nothing beyond that block is read). A new request cuts off the sound still
// playing; a null `sound` only stops it. A synchronous play returns when the sound has ended
// (meanwhile the window keeps presenting, and events are queued, not dispatched). A file that
// cannot be found, read or understood plays the default sound unless SND_NODEFAULT is given; an
// image that is not a PCM WAV image is refused. On a machine without audio output every request
// returns FALSE at once, a synchronous one too. Accepts PCM 8/16-bit, mono/stereo, any rate.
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
inline constexpr MCIDEVICEID MCI_ALL_DEVICE_ID = 0xFFFF;

// The codes mciSendCommand returns. MCIERR_FILE_NOT_FOUND is the one the game tests; each other
// failure has a code of its own, so that mciGetErrorString can say what went wrong.
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = 257;     // no open device has this id
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;  // a command the sequencer lacks
inline constexpr MCIERROR MCIERR_HARDWARE = 262;              // no audio output device
inline constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;   // a device type other than sequencer
inline constexpr MCIERROR MCIERR_DEVICE_OPEN = 265;           // the sequencer is already open
inline constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;     // no file name to open
inline constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
inline constexpr MCIERROR MCIERR_FILE_READ = 292;             // the file exists but cannot be read
inline constexpr MCIERROR MCIERR_NULL_PARAMETER_BLOCK = 294;  // no parameter record where needed
inline constexpr MCIERROR MCIERR_INVALID_FILE = 296;          // not a Standard MIDI File
inline constexpr MCIERROR MCIERR_SEQ_NOMIDIPRESENT = 343;     // no MIDI synthesizer available
inline constexpr MCIERROR MCIERR_NO_SOUND_FONT = 512;         // no General MIDI sound font found
inline constexpr MCIERROR MCIERR_MIDI_DAMAGED = 513;          // a MIDI header, but unplayable
inline constexpr MCIERROR MCIERR_PLAY_FAILED = 514;           // the synthesizer did not start
inline constexpr MCIERROR MCIERR_SOUND_FONT_DAMAGED = 515;    // the sound font found is unusable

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

// The sequencer ("sequencer", one device at a time): MCI_OPEN (device 0, flags MCI_OPEN_ELEMENT
// and usually MCI_OPEN_TYPE, an MCI_OPEN_PARMS record that receives the new device id), MCI_PLAY
// (returns at once and plays the whole file in the background; no completion notice is sent, and
// MCI_WAIT is not honoured), MCI_CLOSE (stops and releases the device; MCI_ALL_DEVICE_ID closes
// every device). 0 on success; MCIERR_FILE_NOT_FOUND for a missing file; a distinct code for every
// other failure. The synthesizer loads after the open returns: a failure it meets then is returned
// by the play, or by the close when the play came first (the device is released all the same).
MCIERROR mciSendCommand(MCIDEVICEID device, UINT message, DWORD flags, void* params);
// A clear text for every code mciSendCommand returns (each fits in 100 characters), cut to
// `length` - 1 characters. FALSE, with a text saying so, for a code that is not ours.
BOOL mciGetErrorString(MCIERROR code, char* buffer, UINT length);

namespace platform {
// The code of an open song's background load that failed (a sound font FluidSynth rejects, for
// one), given once; 0 otherwise. Nothing reports such a failure on its own, so the game's idle
// hook asks.
MCIERROR TakeSequencerLoadFailure();
// A device may hold a song silent after its play (a page before the player's first key or
// click): true while the open song waits to be heard.
bool SequencerSongWaiting();
// The tick at which the open song was first heard, given once, when the device tells it.
std::optional<uint32_t> TakeSequencerSongHeard();
}  // namespace platform
