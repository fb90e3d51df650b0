// What the platform core asks of a device: present pixels, deliver input, tell the time, yield,
// play sound.
// The SDL device is the real window; the headless device runs a script on a virtual clock.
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
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // The millisecond clock as GetTickCount reports it (the headless clock advances on every read).
    virtual uint32_t ReadClock() = 0;
    // Takes the next input event. Returns false when there is none within the wait; a headless
    // device whose script has run dry reports that to the core and returns false.
    virtual bool NextEvent(DeviceEvent& event, WaitMode mode, uint32_t maxMs) = 0;
    // The composed client view changed: show it (the device may throttle to its display rate).
    // Only its rows top ... bottom - 1 can differ from what was presented last.
    virtual void Present(const Surface& view, bool force, int top, int bottom) = 0;
    // The same for a device that reads the view row by row; by default the view is composed
    // whole and given to Present.
    virtual void PresentRows(const ViewRows& view, bool force, int top, int bottom) {
        Present(view.Whole(), force, top, bottom);
    }
    // Holds what was presented on screen for one display frame.
    virtual void HoldFrame() = 0;
    // A busy wait's pause: sleeps until the clock reads `tick` (returns at once when it does),
    // handling no input. A real device still shows a frame that falls due meanwhile; the headless
    // device moves its virtual clock on to `tick`.
    virtual void SleepUntil(uint32_t tick) = 0;
    // Lets the system breathe inside a busy handler: queue its events, do not dispatch any.
    virtual void Pump() {}
    virtual void SetTitle(const std::string& cp1252Title) = 0;
    // The window's icon, 0xAARRGGBB with alpha 0 where the desktop shows through.
    virtual void SetIcon(const Surface& icon) = 0;
    // The main window was shown (maximised, or minimised with SW_SHOWMINIMIZED).
    virtual void ShowMainWindow(bool minimised) = 0;
    // A popup came up before the main window was shown: the desktop must be visible.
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

}  // namespace platform
