// mciSendCommand with the MIDI sequencer. One device may be open at a time (there is one music
// stream). Open checks the file itself, so that a missing file, a file that is not MIDI and a
// machine that cannot play MIDI each give their own code; the synthesizer and its sound font load
// in the background, and a song asked to play starts once they are ready. A load that fails after
// the open succeeded is reported by the play, or else by the close. The device's sound output
// loads and plays the song (the headless one records every command and plays nothing).
#include <strings.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/device.h"
#include "platform/core/recorder.h"
#include "platform/files/files.h"
#include "platform/multimedia/audio_output.h"
#include "platform/multimedia/multimedia.h"
#include "platform/multimedia/sequencer.h"
#include "platform/multimedia/song_level.h"

namespace {

struct OpenSequencer {
    std::string element;
};
std::map<MCIDEVICEID, OpenSequencer> devices;
MCIDEVICEID nextDeviceId = 1;
// Far beyond any song; a larger file is not taken for one.
constexpr size_t kLargestSong = 4u * 1024 * 1024;

platform::AudioOutput& Audio() {
    return platform::CurrentDevice().Audio();
}

bool EndsWith(const std::string& name, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return name.size() >= n && strcasecmp(name.c_str() + name.size() - n, suffix) == 0;
}

uint32_t ReadBig32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// The file named to open: missing, unreadable, not a Standard MIDI File ("MThd" with a header of
// at least six bytes), or damaged (a chunk cut short, or no track at all). The synthesizer only
// finds such damage when it plays, so it is looked for here.
// A FIFO or a device in the song's place is not read (and does not hold the open). A good file
// gives the gain its level asks for.
MCIERROR CheckMidiFile(const char* path, double* gain) {
    const platform::BoundedRead read = platform::ReadBoundedFile(path, kLargestSong, true);
    if (read.status == platform::BoundedRead::OpenFailed) {
        const int error = read.error;
        return error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG ? MCIERR_FILE_NOT_FOUND
                                                                            : MCIERR_FILE_READ;
    }
    if (read.status == platform::BoundedRead::TooBig)
        return MCIERR_MIDI_DAMAGED;
    if (read.status != platform::BoundedRead::Read)
        return MCIERR_FILE_READ;
    const std::string& bytes = read.bytes;
    auto data = [&bytes] { return reinterpret_cast<const unsigned char*>(bytes.data()); };
    if (bytes.size() < 8 || std::memcmp(data(), "MThd", 4) != 0)
        return MCIERR_INVALID_FILE;
    if (ReadBig32(data() + 4) < 6)
        return MCIERR_INVALID_FILE;
    int tracks = 0;
    uint64_t pos = 0;
    while (pos < bytes.size()) {
        if (bytes.size() - pos < 8)
            return MCIERR_MIDI_DAMAGED;
        const uint64_t length = ReadBig32(data() + pos + 4);
        if (length > bytes.size() - pos - 8)
            return MCIERR_MIDI_DAMAGED;
        if (std::memcmp(data() + pos, "MTrk", 4) == 0)
            ++tracks;
        pos += 8 + length;
    }
    if (tracks == 0)
        return MCIERR_MIDI_DAMAGED;
    *gain = platform::SongGain(platform::ReadSongLevel(data(), bytes.size()));
    return 0;
}

MCIERROR Open(DWORD flags, MCI_OPEN_PARMS* params, std::string* element) {
    if (params == nullptr)
        return MCIERR_NULL_PARAMETER_BLOCK;
    if ((flags & MCI_OPEN_ELEMENT) == 0 || params->lpstrElementName == nullptr ||
        params->lpstrElementName[0] == '\0') {
        return MCIERR_MISSING_PARAMETER;
    }
    *element = params->lpstrElementName;
    if ((flags & MCI_OPEN_TYPE) != 0) {
        if (params->lpstrDeviceType == nullptr ||
            strcasecmp(params->lpstrDeviceType, "sequencer") != 0) {
            return MCIERR_INVALID_DEVICE_NAME;
        }
    } else if (!EndsWith(*element, ".mid") && !EndsWith(*element, ".midi") &&
               !EndsWith(*element, ".rmi")) {
        // Without a type the device is chosen by the file's extension; only MIDI files have one.
        return MCIERR_INVALID_DEVICE_NAME;
    }
    if (!devices.empty())
        return MCIERR_DEVICE_OPEN;
    // The element keeps the name the game gave; the file read may be the installed one.
    const std::string path = platform::FindDataFile(element->c_str());
    double gain = 1.0;
    if (MCIERROR fileError = CheckMidiFile(path.c_str(), &gain); fileError != 0)
        return fileError;
    if (MCIERROR loadError = Audio().LoadSong(path, gain); loadError != 0)
        return loadError;
    const MCIDEVICEID id = nextDeviceId;
    nextDeviceId = nextDeviceId >= 0xFFFE ? 1 : static_cast<MCIDEVICEID>(nextDeviceId + 1);
    devices[id] = OpenSequencer{*element};
    params->wDeviceID = id;
    return 0;
}

MCIERROR Play(MCIDEVICEID id, std::string* element) {
    auto it = devices.find(id);
    if (it == devices.end())
        return MCIERR_INVALID_DEVICE_ID;
    *element = it->second.element;
    return Audio().StartSong();
}

MCIERROR Release(MCIDEVICEID) {
    return Audio().UnloadSong();
}

MCIERROR Close(MCIDEVICEID id, std::string* element) {
    if (id == MCI_ALL_DEVICE_ID) {
        platform::CloseAllSequencers();
        return 0;
    }
    auto it = devices.find(id);
    if (it == devices.end())
        return MCIERR_INVALID_DEVICE_ID;
    *element = it->second.element;
    const MCIERROR loadError = Release(id);
    devices.erase(it);
    return loadError;
}

}  // namespace

MCIERROR mciSendCommand(MCIDEVICEID device, UINT message, DWORD flags, void* params) {
    std::string element;
    MCIERROR result = 0;
    switch (message) {
        case MCI_OPEN:
            result = Open(flags, static_cast<MCI_OPEN_PARMS*>(params), &element);
            break;
        case MCI_PLAY:
            result = Play(device, &element);
            break;
        case MCI_CLOSE:
            result = Close(device, &element);
            break;
        default:
            result = MCIERR_UNRECOGNIZED_COMMAND;
            break;
    }
    platform::Records().SequencerCommand(message, element, result);
    return result;
}

namespace platform {

void CloseAllSequencers() {
    for (auto& [id, device] : devices)
        Release(id);
    devices.clear();
}

MCIERROR TakeSequencerLoadFailure() {
    return devices.empty() ? 0 : CurrentDevice().Audio().TakeSongFailure();
}

bool SequencerSongWaiting() {
    return !devices.empty() && CurrentDevice().Audio().SongWaitsToBeHeard();
}

std::optional<uint32_t> TakeSequencerSongHeard() {
    if (devices.empty())
        return std::nullopt;
    return CurrentDevice().Audio().TakeSongHeardTick();
}

bool SequencerPlaying() {
    return !devices.empty() && CurrentDevice().Audio().SongPlaying();
}

}  // namespace platform
