// What a test reads back from a headless run: records and pixels.
#include "platform/core/core_state.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/png_writer.h"

namespace headless {

using platform::Core;

// The reference is to the recorder's live list, not a snapshot: it grows as the run goes on, and
// an element held by reference may move when the next caption is added.
const std::vector<std::string>& Captions() {
    return platform::InstalledHeadless().Records().Captions();
}
const std::vector<MessageBoxRecord>& MessageBoxes() {
    return platform::InstalledHeadless().Records().MessageBoxes();
}
int PaintCount() {
    return platform::InstalledHeadless().Records().Paints();
}
int IdleCalls() {
    return platform::InstalledHeadless().Records().IdleCalls();
}
const std::vector<WaitRecord>& Waits() {
    return platform::InstalledHeadless().Waits();
}
const std::vector<SleepRecord>& Sleeps() {
    return platform::InstalledHeadless().Sleeps();
}
int FramesHeld() {
    return platform::InstalledHeadless().Records().FramesHeld();
}
const std::vector<PresentRecord>& Presents() {
    return platform::InstalledHeadless().Presents();
}
const platform::Surface& PresentedView() {
    return platform::InstalledHeadless().PresentedView();
}

uint32_t ClientPixel(int x, int y) {
    WindowObject* main = Core().mainWindow;
    // No main window and a point outside its surface both give 0, which is also what a black pixel
    // gives.
    if (main == nullptr || !main->surface.Contains(x, y)) {
        return 0;
    }
    // The top byte is masked off, so 0xFF102030 compares equal to 0x102030.
    return main->surface.At(x, y) & 0xFFFFFFu;
}

uint32_t ScreenPixel(int x, int y) {
    // Composed afresh on each call, since the screen surface is read directly afterwards.
    platform::ComposeScreen();
    const platform::Surface& screen = Core().screen;
    return screen.Contains(x, y) ? screen.At(x, y) & 0xFFFFFFu : 0;
}

bool SaveClientPng(const std::string& path) {
    WindowObject* main = Core().mainWindow;
    // Without a main window the test stops here and no file is opened.
    return main != nullptr && platform::SavePng(main->surface, path);
}

bool SaveScreenPng(const std::string& path) {
    platform::ComposeScreen();
    return platform::SavePng(Core().screen, path);
}

}  // namespace headless
