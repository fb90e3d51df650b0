// The two effects, read whole into movable memory blocks when the main window is built, so that a
// squish in the middle of a chain reaction costs no disk access.
#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "sound/sound.h"
#include "window/main_window.h"

namespace {

constexpr const char* kFileErrorCaption = "FILE ERROR";

void ShowFileError(const char* text) {
    MessageBox(MessageBoxOwner(), text, kFileErrorCaption, MB_OK);
}

// An effect is small; a larger file (or a FIFO or device in its place) is not measured as one.
constexpr size_t kLargestEffect = 8u * 1024 * 1024;

}  // namespace

int TMyWindow::LoadSounds() {
    for (int index = 0; index < 2; ++index) {
        soundBuffers.address[index] = nullptr;
        soundBuffers.handle[index] = nullptr;

        // The current directory's file first, else the installed one of that name.
        platform::BoundedRead file = platform::ReadBoundedFile(
            platform::FindDataFile(effectFiles[index]).c_str(), kLargestEffect, true);
        if (file.status == platform::BoundedRead::OpenFailed) {
            ShowFileError("ERROR FINDING WAV FILE");
            continue;
        }
        if (file.status == platform::BoundedRead::NotRegular ||
            file.status == platform::BoundedRead::TooBig) {
            ShowFileError("ERROR GETTING WAV FILE SIZE");
            continue;
        }
        const DWORD length = static_cast<DWORD>(file.bytes.size());
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length);
        if (block == nullptr) {
            // No memory for this effect: it stays silent and the game goes on.
            continue;
        }
        void* address = GlobalLock(block);
        if (address == nullptr) {
            GlobalFree(block);
            continue;
        }
        soundBuffers.handle[index] = block;
        soundBuffers.address[index] = address;
        std::memcpy(address, file.bytes.data(), length);
        if (file.status == platform::BoundedRead::ReadFailed) {
            // The block is kept with what was read.
            ShowFileError("ERROR READING all bytes");
        }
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
