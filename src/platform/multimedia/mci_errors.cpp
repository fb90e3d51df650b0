// mciGetErrorString: a text for every code the sequencer returns, the device's own where it has
// one. Each fits, with its end, in the 100-character buffer the game passes, so no message box
// shows a cut sentence.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/device.h"
#include "platform/multimedia/audio_output.h"
#include "platform/multimedia/multimedia.h"

namespace {

struct ErrorText {
    MCIERROR code;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {0, "The command was carried out."},
    {MCIERR_INVALID_DEVICE_ID,
     "Invalid device id: the sequencer was not open or is already closed."},
    {MCIERR_UNRECOGNIZED_COMMAND, "The sequencer does not recognize this command."},
    {MCIERR_HARDWARE, "No sound output device could be opened, so the music cannot be played."},
    {MCIERR_INVALID_DEVICE_NAME, "Unknown device type: only the MIDI sequencer is available."},
    {MCIERR_DEVICE_OPEN, "The sequencer is already in use. Close it before opening it again."},
    {MCIERR_MISSING_PARAMETER, "No MIDI file was named for the sequencer to open."},
    {MCIERR_FILE_NOT_FOUND, "The MIDI file was not found. Make sure the file name is correct."},
    {MCIERR_FILE_READ, "The MIDI file could not be read. Make sure it is a readable file."},
    {MCIERR_NULL_PARAMETER_BLOCK, "The command was given without its parameter record."},
    {MCIERR_INVALID_FILE, "The file is not a MIDI file: it has no Standard MIDI File header."},
    {MCIERR_SEQ_NOMIDIPRESENT, "No MIDI synthesizer is available, so the music cannot be played."},
    {MCIERR_NO_SOUND_FONT, "No General MIDI sound font was found, so the music cannot be played."},
    {MCIERR_MIDI_DAMAGED, "The MIDI file is damaged: the synthesizer could not load it."},
    {MCIERR_PLAY_FAILED, "The synthesizer could not start playing the MIDI file."},
    {MCIERR_SOUND_FONT_DAMAGED,
     "The General MIDI sound font is damaged: the synthesizer could not load it."},
};

}  // namespace

BOOL mciGetErrorString(MCIERROR code, char* buffer, UINT length) {
    if (buffer == nullptr || length == 0)
        return FALSE;
    // What is missing, and how to mend it, depends on the device (a package to install, a
    // browser that lacks what the page needs): it may say so in its own words.
    const char* text = platform::CurrentDevice().Audio().ErrorText(code);
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code == code && text == nullptr)
            text = entry.text;
    }
    char unknown[64];
    if (text == nullptr) {
        std::snprintf(unknown, sizeof unknown, "Unknown multimedia error (code %u).",
                      static_cast<unsigned>(code));
    }
    const char* chosen = text != nullptr ? text : unknown;
    const size_t count = std::min<size_t>(std::strlen(chosen), length - 1);
    std::memcpy(buffer, chosen, count);
    buffer[count] = '\0';
    return text != nullptr ? TRUE : FALSE;
}
