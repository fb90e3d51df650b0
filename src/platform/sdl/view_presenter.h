// Showing the client view in the real window through its window surface: only the rows that
// changed since the last showing go to the display, and a window of another size shows the view
// scaled crisply (presentation/view_scaler.h) with its aspect kept (black bars), with mouse
// positions mapped back. A window of exactly the view's size and pixel format holds the view
// itself: the changed rows are found and copied straight into its surface, and no copy of the view
// is kept.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/device.h"
#include "platform/presentation/letterbox.h"
#include "platform/presentation/view_scaler.h"

namespace platform::sdl {

// Rows top ... bottom - 1.
struct RowBand {
    int top = 0;
    int bottom = 0;
};

// Changed rows closer than this are sent as one band: fewer, larger updates.
inline constexpr int kBandGap = 8;

// Compares the rows top ... bottom - 1 of `now` with `shown`, copies those that differ into `shown`
// and marks them in `dirty` (one flag a row, left set when already set). Returns whether any row
// differed.
bool TakeChangedRows(const uint32_t* now, uint32_t* shown, int width, int top, int bottom,
                     uint8_t* dirty);

// Gathers the marked rows in at most maxBands bands, top to bottom (the last band grows when there
// would be more) and clears the marks. Returns the number of bands; 0 when none is marked.
int GatherBands(uint8_t* dirty, int height, RowBand* bands, int maxBands);

class ViewPresenter {
  public:
    explicit ViewPresenter(SDL_Window* window) : window_(window) {}
    // Takes the view's changes since the last Take, which lie in its rows top ... bottom - 1 (it
    // need not outlive the call): the title's rows, not the whole picture, for a flashing title.
    // The view is read a row at a time; a window that holds it pixel for pixel takes the changed
    // rows into its surface, any other into a copy of the view that it is scaled from.
    void Take(const ViewRows& view, int top, int bottom);
    void Take(const Surface& view, int top, int bottom) { Take(SurfaceRows(view), top, bottom); }
    // Sends what was taken and not sent yet; everything after Invalidate.
    void Send();
    bool Unsent() const { return unsent_ || whole_; }
    // The window's contents are lost or its size changed, or a change was not taken: the next
    // Take takes the whole view and the next Send sends all of it.
    void Invalidate() { whole_ = takeWhole_ = true; }
    // Maps a window position to the view.
    void MapPoint(int& x, int& y) const;

  private:
    static constexpr int kMaxBands = 8;
    // Whether the window surface can hold a view of width x height pixel for pixel.
    static bool HoldsView(const SDL_Surface* target, int width, int height);
    void SendBands(SDL_Surface* target, const RowBand* bands, int count);
    void SendScaled(SDL_Surface* target, const RowBand* bands, int count);

    SDL_Window* window_;
    bool direct_ = false;          // the view is taken straight into the window surface
    std::vector<uint32_t> shown_;  // otherwise the view as last taken
    std::vector<uint32_t> row_;    // room to compose a row of the view in
    std::vector<uint8_t> dirty_;   // its rows not sent yet
    bool unsent_ = false;
    int width_ = 0;
    int height_ = 0;
    bool whole_ = true;
    bool takeWhole_ = true;
    presentation::Rect placed_;        // where the view lies in the window
    presentation::ViewScaler scaler_;  // from the view to the placed size
    std::vector<uint32_t> scaled_;     // the scaled view, for a window surface of another format
};

}  // namespace platform::sdl
