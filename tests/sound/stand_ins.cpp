// Stand-ins for the platform and the main window, only until those branches land: the few
// services the sound subsystem uses, with the headless device's records and virtual virtualClock,
// and a main window that does what its constructor and destructor do for sound. Remove once the
// real platform and window are merged.
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "sound/sound.h"
#include "window/main_window.h"
#include "window/screen_state.h"

struct GlobalBlock {
    std::vector<char> bytes;
    int locks = 0;
};
struct WindowObject {};

namespace {

headless::Options options;
uint32_t virtualClock = 0;
std::vector<headless::MessageBoxRecord> boxes;
std::vector<headless::SoundRecord> sounds;
std::vector<headless::MciRecord> mci;
std::map<MCIDEVICEID, std::string> openDevices;
MCIDEVICEID nextDevice = 1;
std::set<GlobalBlock*> blocks;
WindowObject windowObject;

constexpr MCIERROR kInvalidDevice = 263;
constexpr uint32_t kDefaultSoundMs = 400;

// The play time of a WAV image: data bytes over bytes per second, from the header.
bool WavLength(const char* image, size_t size, uint32_t& ms) {
    if (size < 44 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) {
        return false;
    }
    uint32_t byteRate = 0;
    uint32_t dataBytes = 0;
    std::memcpy(&byteRate, image + 28, 4);
    std::memcpy(&dataBytes, image + 40, 4);
    if (byteRate == 0) {
        return false;
    }
    ms = static_cast<uint32_t>(static_cast<uint64_t>(dataBytes) * 1000 / byteRate);
    return true;
}

}  // namespace

namespace headless {

void Install(const Options& o) {
    options = o;
    virtualClock = o.startTick;
    boxes.clear();
    sounds.clear();
    mci.clear();
    openDevices.clear();
    nextDevice = 1;
}
uint32_t Ticks() {
    return virtualClock;
}
void SetTicks(uint32_t tick) {
    virtualClock = tick;
}
void AdvanceTicks(uint32_t ms) {
    virtualClock += ms;
}
const std::vector<MessageBoxRecord>& MessageBoxes() {
    return boxes;
}
const std::vector<SoundRecord>& Sounds() {
    return sounds;
}
const std::vector<MciRecord>& MciCommands() {
    return mci;
}

}  // namespace headless

DWORD GetTickCount() {
    uint32_t now = virtualClock;
    virtualClock += options.tickStep;
    return now;
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT style) {
    boxes.push_back({text, caption, style, IDOK, false, owner});
    return IDOK;
}

BOOL sndPlaySound(const char* sound, UINT flags) {
    headless::SoundRecord record{"", flags, 0, false, false, virtualClock};
    if ((flags & SND_MEMORY) != 0) {
        record.name = "<memory>";
        // The image must lie in a block, and nothing beyond the block is read.
        size_t size = 0;
        for (GlobalBlock* block : blocks) {
            const char* start = block->bytes.data();
            if (sound >= start && sound < start + block->bytes.size()) {
                size = static_cast<size_t>(start + block->bytes.size() - sound);
            }
        }
        if (!WavLength(sound, size, record.lengthMs)) {
            record.refused = true;
        }
    } else {
        record.name = sound;
        std::ifstream file(sound, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!file || !WavLength(bytes.data(), bytes.size(), record.lengthMs)) {
            record.defaultSound = (flags & SND_NODEFAULT) == 0;
            record.lengthMs = record.defaultSound ? kDefaultSoundMs : 0;
        }
    }
    sounds.push_back(record);
    if ((flags & SND_ASYNC) == 0 && !record.refused) {
        virtualClock += record.lengthMs;
    }
    return record.refused ? 0 : 1;
}

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    auto* block = new GlobalBlock;
    block->bytes.assign(bytes, (flags & GMEM_ZEROINIT) != 0 ? 0 : 0x55);
    blocks.insert(block);
    return block;
}
void* GlobalLock(HGLOBAL block) {
    if (block == nullptr) {
        return nullptr;
    }
    ++block->locks;
    return block->bytes.data();
}
BOOL GlobalUnlock(HGLOBAL block) {
    if (block == nullptr || block->locks == 0) {
        return 0;
    }
    return --block->locks > 0;
}
HGLOBAL GlobalFree(HGLOBAL block) {
    blocks.erase(block);
    delete block;
    return nullptr;
}
DWORD GlobalSize(HGLOBAL block) {
    return block == nullptr ? 0 : static_cast<DWORD>(block->bytes.size());
}

MCIERROR mciSendCommand(MCIDEVICEID device, UINT message, DWORD /*flags*/, void* params) {
    headless::MciRecord record{message, "", 0, virtualClock};
    if (message == MCI_OPEN) {
        auto* open = static_cast<MCI_OPEN_PARMS*>(params);
        record.element = open->lpstrElementName;
        struct stat status {};
        if (stat(open->lpstrElementName, &status) != 0) {
            record.result = MCIERR_FILE_NOT_FOUND;
        } else {
            open->wDeviceID = nextDevice++;
            openDevices[open->wDeviceID] = record.element;
        }
    } else if (openDevices.count(device) == 0) {
        record.result = kInvalidDevice;
    } else {
        record.element = openDevices[device];
        if (message == MCI_CLOSE) {
            openDevices.erase(device);
        }
    }
    mci.push_back(record);
    return record.result;
}

BOOL mciGetErrorString(MCIERROR code, char* buffer, UINT length) {
    std::string text = code == MCIERR_FILE_NOT_FOUND ? "The specified file cannot be found."
                       : code == kInvalidDevice      ? "Invalid device id."
                                                     : "Unknown error.";
    std::snprintf(buffer, length, "%s", text.c_str());
    return 1;
}

// ---- the framework's window classes, as far as the main window needs them --------------------

TWindow::TWindow(TWindow* parent, const char*, TModule*) : parent_(parent) {
    handle_ = &windowObject;
}
TWindow::~TWindow() = default;
void TWindow::SetupWindow() {}
bool TWindow::CanClose() {
    return true;
}
void TWindow::CloseWindow(int) {}
void TWindow::Destroy(int) {}
const TResponseTableEntry* TWindow::GetResponseTable() const {
    return nullptr;
}

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow*, bool, TModule* module)
    : TWindow(parent, title, module) {}
TFrameWindow::~TFrameWindow() = default;
void TFrameWindow::Paint(TDC&, bool, TRect&) {}
bool TFrameWindow::IdleAction(long) {
    return false;
}

// ---- the main window's part in sound ----------------------------------------------------------

TMyWindow* mainWindow = nullptr;
ScreenState currentScreen = EnterName;

TMyWindow::TMyWindow(TWindow* parent, const char* caption) : TFrameWindow(parent, caption) {
    mainWindow = this;
    LoadSounds();
    songStartTick = titleFlashTick = GetTickCount();
}
TMyWindow::~TMyWindow() {
    FreeSounds();
    mainWindow = nullptr;
}
void TMyWindow::Paint(TDC&, bool, TRect&) {}
const TResponseTableEntry* TMyWindow::GetResponseTable() const {
    return nullptr;
}
void TMyWindow::FlashHallOfFameTitle() {}
