// The two effects, read whole into movable memory blocks when the main window is built, so that a
// squish in the middle of a chain reaction costs no disk access.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>

#include "platform/dialogs/dialogs.h"
#include "sound/sound.h"
#include "window/main_window.h"

namespace {

constexpr const char* kFileErrorCaption = "FILE ERROR";

void ShowFileError(const char* text) {
    MessageBox(MessageBoxOwner(), text, kFileErrorCaption, MB_OK);
}

// The file's length as a 32-bit count, or -1 when it cannot be measured (or does not fit).
int32_t FileLength(int file) {
    struct stat status {};
    if (fstat(file, &status) != 0 || status.st_size < 0 || status.st_size > INT32_MAX) {
        return -1;
    }
    return static_cast<int32_t>(status.st_size);
}

// Reads up to `length` bytes from the start of the file; the count that arrived.
uint32_t ReadWhole(int file, char* into, uint32_t length) {
    uint32_t done = 0;
    while (done < length) {
        ssize_t got = read(file, into + done, length - done);
        if (got <= 0) {
            break;
        }
        done += static_cast<uint32_t>(got);
    }
    return done;
}

}  // namespace

int TMyWindow::LoadSounds() {
    for (int index = 0; index < 2; ++index) {
        soundBuffers.address[index] = nullptr;
        soundBuffers.handle[index] = nullptr;

        int file = open(effectFiles[index], O_RDONLY);
        if (file < 0) {
            ShowFileError("ERROR FINDING WAV FILE");
            continue;
        }
        int32_t length = FileLength(file);
        if (length == -1) {
            ShowFileError("ERROR GETTING WAV FILE SIZE");
            close(file);
            continue;
        }
        // Zeroed, so that the part of a short read that never arrived is silence rather than
        // whatever the memory held before.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(length));
        if (block == nullptr) {
            // No memory for this effect: it stays silent and the game goes on.
            close(file);
            continue;
        }
        void* address = GlobalLock(block);
        if (address == nullptr) {
            GlobalFree(block);
            close(file);
            continue;
        }
        soundBuffers.handle[index] = block;
        soundBuffers.address[index] = address;

        uint32_t arrived =
            ReadWhole(file, static_cast<char*>(address), static_cast<uint32_t>(length));
        if (arrived < static_cast<uint32_t>(length)) {
            // The block is kept with what was read.
            ShowFileError("ERROR READING all bytes");
        }
        close(file);
        GlobalUnlock(block);
    }
    return 1;
}

void TMyWindow::FreeSounds() {
    for (int index = 0; index < 2; ++index) {
        HGLOBAL block = soundBuffers.handle[index];
        if (block == nullptr) {
            continue;
        }
        GlobalUnlock(block);
        GlobalFree(block);
        soundBuffers.handle[index] = nullptr;
        soundBuffers.address[index] = nullptr;
    }
}

void TMyWindow::PlayEffect(int index, UINT mode) {
    if (soundsOn == 0 || index < 0 || index > 1) {
        return;
    }
    HGLOBAL block = soundBuffers.handle[index];
    if (block == nullptr) {
        return;  // the file could not be loaded: this effect stays silent
    }
    // The block is locked only for the moment of the request.
    soundBuffers.address[index] = GlobalLock(block);
    if (soundBuffers.address[index] != nullptr) {
        sndPlaySound(static_cast<const char*>(soundBuffers.address[index]), SND_MEMORY | mode);
    }
    GlobalUnlock(block);
}
