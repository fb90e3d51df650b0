// The device contract: what the platform core asks of a device, and the few calls a device makes
// into the core. A device reports facts and carries out requests; it holds no rule of the game's
// platform. The rules every real device applies alike (the screen mode, the letterbox and mouse
// mapping, the system keys, F11 and Alt+Enter, the double click, the start-up exposures) are in
// platform/presentation/. The SDL device is the real window, the browser device a page's canvas,
// and the headless device runs a script on a virtual clock.
//
// A device is these interfaces and an entry point:
// - a class implementing Device (below) with its AudioOutput (audio_output.h) and its
//   GlyphRasteriser (text/glyph_rasteriser.h);
// - the file services of files/files.h: the POSIX implementation serves every device whose
//   files are POSIX files;
// - a start that calls ResetCore(), chooses the screen mode (presentation::PlanWindow or
//   presentation::ChooseScreenMode for the room a maximised window gets), InstallDevice(...) and
//   ResetSound(), then the game's entry; and a stop that calls ShutdownSound() and
//   InstallDevice(nullptr).
//
// Calls a device makes into the core:
// - NoteCloseArrived() (core.h) as soon as it sees a request to end the program (the window's
//   close button, Alt+F4, a page being left, SIGTERM / SIGINT / SIGHUP), and then a Close event:
//   the notice ends a synchronous sound or a held frame at once and starts no new sound while the
//   Close event waits in the queue behind whatever a busy handler is doing.
// - PresentViewAgain() when the picture it showed is lost or must be sent whole (the window was
//   mapped, resized or switched to full screen, or an exposure the first paint covers): the core
//   presents the whole view again at its next chance, without asking the game to paint.
// - FailRun(reason) (core_state.h), a test device only, when it cannot go on (its script ran dry):
//   every modal loop ends with its cancel answer and Run returns -1.
//
// Coordinates. The emulated screen is ScreenWidth() x ScreenHeight(); the main window fills it
// maximised, with its caption bar in screen rows 0 ... 18 and its client area from screen row
// kClientTop (19) down. A real device shows the client area only (the view) and reports mouse
// positions in it: client x, and screen y - 19. The caption's text goes to SetTitle instead.
//
// Keys and characters. KeyDown and KeyUp carry the original's virtual key codes (letters and
// digits as their capital ASCII codes, F1 0x70 ... F12 0x7B, Shift 0x10, Ctrl 0x11, Alt 0x12,
// Return 0x0D, Escape 0x1B, arrows 0x25 ... 0x28; platform/types.h names them); a key without one
// is not delivered. Every key press reaches the game, modifier keys included, except those the
// system keeps (presentation::KeyRules decides). A typed character follows its key down as a Char
// event holding one byte of the Western Windows code page 1252 (Utf8ToCp1252 in
// text/code_page.h); a character outside the code page arrives as '?'. Return, Backspace, Tab
// and Escape type their control characters (0x0D, 0x08, 0x09, 0x1B). Titles come in code page
// 1252 too (Cp1252ToTitleUtf8 gives a title bar's UTF-8).
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/core.h"
#include "platform/types.h"

namespace platform {
// The device's sound output (platform/multimedia/audio_output.h) and its glyph rasteriser
// (platform/text/glyph_rasteriser.h).
class AudioOutput;
class GlyphRasteriser;
}  // namespace platform

namespace platform {

// One input event in the shape of the message it becomes. Positions are in the client view (what
// the real window shows: the main window's client area, screen y - 19) unless `screen` is set.
// Expose: the window was uncovered and must be painted again (the whole client, not erased).
// Restore: the window came back from minimised (or was maximised). Close: end the program, from
// every screen and dialog (after NoteCloseArrived).
struct DeviceEvent {
    enum Kind {
        MouseMove,
        LeftDown,
        LeftUp,
        LeftDoubleClick,
        RightDown,
        RightUp,
        KeyDown,
        KeyUp,
        Char,
        Expose,
        Close,
        Restore,
    };
    Kind kind = MouseMove;
    int x = 0;
    int y = 0;
    bool screen = false;  // x, y are screen coordinates
    UINT key = 0;         // virtual key (KeyDown/KeyUp) or code page 1252 byte (Char)
};

enum class WaitMode {
    Poll,   // an event only if one is ready now
    Yield,  // wait at most the given milliseconds for one
    Block,  // wait until there is one
};

// The client view read a row at a time, so that a device that takes it row by row needs no
// picture of all of it: the main window's client rows with the open popups over them.
class ViewRows {
  public:
    virtual ~ViewRows() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Row y (0 <= y < Height()): its Width() pixels, made in `scratch` (room for Width() pixels)
    // when it has to be composed. Valid until the next call.
    virtual const uint32_t* Row(int y, uint32_t* scratch) const = 0;
    // All of it as one picture.
    virtual const Surface& Whole() const = 0;
};

// A picture read as rows.
class SurfaceRows : public ViewRows {
  public:
    explicit SurfaceRows(const Surface& surface) : surface_(surface) {}
    int Width() const override { return surface_.width; }
    int Height() const override { return surface_.height; }
    const uint32_t* Row(int y, uint32_t*) const override {
        return surface_.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(Width());
    }
    const Surface& Whole() const override { return surface_; }

  private:
    const Surface& surface_;
};

class Device {
  public:
    virtual ~Device() = default;
    // True when what is presented reaches a real screen at once, so busy waits keep presenting
    // (a test device composes only when its pixels are read).
    virtual bool PresentsLive() const = 0;
    // The emulated screen mode, fixed for the device's life: 640x480, 800x600 or 1024x768 on a
    // real device (the presentation rules choose it), any size on the test device.
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // The millisecond clock as GetTickCount reports it: 32-bit, wrapping, never going back (the
    // headless clock advances on every read).
    virtual uint32_t ReadClock() = 0;
    // Takes the next input event. Poll: only one already queued, without asking the system.
    // Yield: waits at most maxMs, ended early by input. Block: waits until there is input (a
    // Close included). Returns false when there is none within the wait. While it waits the
    // device shows what it deferred (a throttled present) and lets its audio rest; it never
    // dispatches anything itself. A headless device whose script has run dry calls FailRun and
    // returns false.
    virtual bool NextEvent(DeviceEvent& event, WaitMode mode, uint32_t maxMs) = 0;
    // The composed client view changed: show it. Only its rows top ... bottom - 1 can differ from
    // what was presented last. The device may defer it to its next display frame (a later call
    // or wait sends it) unless `force` is set: a held animation frame goes at once. Before the
    // main window or a popup is shown nothing is visible, and the whole view goes at the showing.
    virtual void Present(const Surface& view, bool force, int top, int bottom) = 0;
    // The same for a device that reads the view row by row; by default the view is composed
    // whole and given to Present.
    virtual void PresentRows(const ViewRows& view, bool force, int top, int bottom) {
        Present(view.Whole(), force, top, bottom);
    }
    // Holds what was presented on screen for one display frame (the falling blocks' pause),
    // without handling input (not called once a close has arrived).
    virtual void HoldFrame() = 0;
    // A busy wait's pause: sleeps until the clock reads `tick` (returns at once when it does),
    // handling no input. A real device still shows a frame that falls due meanwhile; the headless
    // device moves its virtual clock on to `tick`.
    virtual void SleepUntil(uint32_t tick) = 0;
    // Lets the system breathe inside a busy handler: queue its events, do not dispatch any, and
    // send a deferred present whose frame is due. Called at most once a display frame.
    virtual void Pump() {}
    // The main window's caption, in code page 1252: the real window's title.
    virtual void SetTitle(const std::string& cp1252Title) = 0;
    // The window's icon, 0xAARRGGBB with alpha 0 where the desktop shows through.
    virtual void SetIcon(const Surface& icon) = 0;
    // The main window was shown (maximised, or minimised with SW_SHOWMINIMIZED): a real device
    // shows its window now (maximised unless minimised), and then the view.
    virtual void ShowMainWindow(bool minimised) = 0;
    // A popup came up before the main window was shown (a start-up sound error): the emulated
    // desktop with the box on it must be visible.
    virtual void ShowDesktop() = 0;
    // The sound output, the same object for the device's whole life.
    virtual AudioOutput& Audio() = 0;
    // What draws the characters of text; it lives as long as the program.
    virtual GlyphRasteriser& Glyphs() = 0;
};

// The device in use. When none is installed, the default device factory makes one (the headless
// device registers itself as the default for tests); without a factory the program stops.
Device& CurrentDevice();
void InstallDevice(Device* device);  // takes ownership
void SetDefaultDeviceFactory(Device* (*factory)());

// A device lost the picture it showed: the whole view is presented again at the next chance.
void PresentViewAgain();

}  // namespace platform
