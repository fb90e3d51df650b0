// What the parts of the platform core need from each other (not for the game).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace platform {

// A 32-bit framebuffer, pixels 0x00RRGGBB, row-major.
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    void Resize(int w, int h, uint32_t fill) {
        width = w;
        height = h;
        pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
    }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// ---- windows and the loop (framework) ----
// The client surface of a window (main window or popup); null for an unknown handle.
Surface* WindowSurface(HWND window);
// A drawing reached a window: the view is presented at the next chance. ViewChanged: anything
// in it may have; SurfaceChanged: only the rows top ... bottom - 1 of the window's surface.
void ViewChanged();
void SurfaceChanged(HWND window, int top, int bottom);
// Called from busy waits and synchronous sounds: presents what was drawn (at most once per display
// frame) and queues device events without dispatching any.
void KeepResponsive();
// A request to end the program (the close button, Alt+F4, SIGTERM, SIGINT or SIGHUP) has reached
// the device: the loop ends the program at its next step, and until then a synchronous sound or
// a held frame ends at once and no new sound starts. A device calls NoteCloseArrived when it sees
// one; the close itself is the Close event it delivers.
void NoteCloseArrived();
bool CloseUnderWay();

// ---- sound (multimedia) ----
// Called at start-up (and by ResetPlatform) to reset the sound channel, memory blocks, the
// sequencer and the places searched for a sound font; ShutdownSound when the program ends.
void ResetSound();
void ShutdownSound();

}  // namespace platform
