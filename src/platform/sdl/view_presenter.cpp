// The view in the window surface: only the rows the drawing touched are compared with what was
// sent last and sent when they differ, so an idle screen whose title flashes three times a second
// sends the title's rows and looks at nothing else. When the window is exactly the view's size,
// what was sent last is the window surface itself.
#include "platform/sdl/view_presenter.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {

namespace {
// View pixels are 0x00RRGGBB.
constexpr Uint32 kViewFormat = SDL_PIXELFORMAT_RGB888;

// Copies a row of `width` pixels that differs. Returns whether it did.
bool TakeRow(const uint32_t* now, uint32_t* shown, int width) {
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    if (std::memcmp(now, shown, rowBytes) == 0) {
        return false;
    }
    std::memcpy(shown, now, rowBytes);
    return true;
}
}  // namespace

bool TakeChangedRows(const uint32_t* now, uint32_t* shown, int width, int top, int bottom,
                     uint8_t* dirty) {
    bool changed = false;
    for (int y = top; y < bottom; ++y) {
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width);
        if (TakeRow(now + at, shown + at, width)) {
            dirty[y] = 1;
            changed = true;
        }
    }
    return changed;
}

int GatherBands(uint8_t* dirty, int height, RowBand* bands, int maxBands) {
    int count = 0;
    for (int y = 0; y < height; ++y) {
        if (dirty[y] == 0) {
            continue;
        }
        dirty[y] = 0;
        if (count > 0 && (y - bands[count - 1].bottom < kBandGap || count == maxBands)) {
            bands[count - 1].bottom = y + 1;
        } else {
            bands[count++] = RowBand{y, y + 1};
        }
    }
    return count;
}

void ViewPresenter::MapPoint(int& x, int& y) const {
    presentation::WindowToView(placed_, width_, height_, x, y);
}

bool ViewPresenter::HoldsView(const SDL_Surface* target, int width, int height) {
    return target != nullptr && target->w == width && target->h == height &&
           target->format->format == kViewFormat && target->pitch % sizeof(uint32_t) == 0;
}

void ViewPresenter::Take(const ViewRows& view, int top, int bottom) {
    if (view.Width() <= 0 || view.Height() <= 0) {
        return;
    }
    if (view.Width() != width_ || view.Height() != height_) {
        width_ = view.Width();
        height_ = view.Height();
        dirty_.assign(static_cast<size_t>(height_), 0);
        row_.assign(static_cast<size_t>(width_), 0);
        whole_ = takeWhole_ = true;
    }
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    const bool direct = HoldsView(target, width_, height_);
    // A surface SDL made anew (the window's size changed) holds nothing of the view yet; the
    // presenter marks the one it holds the view in.
    if (direct != direct_ || (direct && target->userdata != this)) {
        direct_ = direct;
        whole_ = takeWhole_ = true;
        if (direct) {
            target->userdata = this;
            std::vector<uint32_t>().swap(shown_);
            std::vector<uint32_t>().swap(scaled_);
        }
    }
    const size_t size = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (!direct && shown_.size() != size) {
        shown_.resize(size);
        for (int y = 0; y < height_; ++y) {
            const uint32_t* row = view.Row(y, row_.data());
            std::copy_n(row, width_, shown_.data() + static_cast<size_t>(y) * width_);
        }
        whole_ = true;
        takeWhole_ = false;
        return;
    }
    if (takeWhole_) {
        top = 0;
        bottom = height_;
        takeWhole_ = false;
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, height_);
    uint32_t* shown = direct ? static_cast<uint32_t*>(target->pixels) : shown_.data();
    const int pitch = direct ? target->pitch / static_cast<int>(sizeof(uint32_t)) : width_;
    for (int y = top; y < bottom; ++y) {
        if (TakeRow(view.Row(y, row_.data()), shown + static_cast<ptrdiff_t>(y) * pitch, width_)) {
            dirty_[static_cast<size_t>(y)] = 1;
            unsent_ = true;
        }
    }
}

void ViewPresenter::Send() {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (target == nullptr || width_ <= 0 || height_ <= 0) {
        return;
    }
    if (direct_ != HoldsView(target, width_, height_) || (direct_ && target->userdata != this) ||
        (!direct_ && shown_.empty())) {
        // The window surface was made anew since the view was taken: what it holds is not the
        // view, and the next Take takes all of it.
        Invalidate();
        return;
    }
    const presentation::Rect placed =
        presentation::Letterbox(width_, height_, target->w, target->h);
    if (placed != placed_) {
        placed_ = placed;
        whole_ = true;
    }
    RowBand bands[kMaxBands];
    int count = 0;
    if (whole_) {
        std::fill(dirty_.begin(), dirty_.end(), 0);
        bands[0] = RowBand{0, height_};
        count = 1;
    } else {
        count = GatherBands(dirty_.data(), height_, bands, kMaxBands);
    }
    unsent_ = false;
    if (count == 0) {
        return;  // the display already shows all of it
    }
    if (placed_.w == width_ && placed_.h == height_ && placed_.x == 0 && placed_.y == 0) {
        SendBands(target, bands, count);
    } else {
        SendScaled(target, bands, count);
    }
    whole_ = false;
}

void ViewPresenter::SendBands(SDL_Surface* target, const RowBand* bands, int count) {
    SDL_Rect rects[kMaxBands];
    const int pitch = width_ * static_cast<int>(sizeof(uint32_t));
    for (int i = 0; i < count; ++i) {
        const RowBand& band = bands[i];
        rects[i] = SDL_Rect{0, band.top, width_, band.bottom - band.top};
        if (direct_) {
            continue;  // the window surface holds the rows already
        }
        const uint32_t* from = shown_.data() + static_cast<size_t>(band.top) * width_;
        auto* to =
            static_cast<Uint8*>(target->pixels) + static_cast<ptrdiff_t>(band.top) * target->pitch;
        SDL_ConvertPixels(width_, band.bottom - band.top, kViewFormat, from, pitch,
                          target->format->format, to, target->pitch);
    }
    SDL_UpdateWindowSurfaceRects(window_, rects, count);
}

void ViewPresenter::SendScaled(SDL_Surface* target, const RowBand* bands, int count) {
    if (!scaler_.Fits(width_, height_, placed_.w, placed_.h)) {
        scaler_ = presentation::ViewScaler(width_, height_, placed_.w, placed_.h);
    }
    const presentation::Pixels from{shown_.data(), width_, height_, width_};
    // Straight into the window surface when it holds pixels as the view does; otherwise through
    // a picture of the placed size, converted row band by row band.
    const bool direct = target->format->format == kViewFormat;
    presentation::Pixels to{nullptr, placed_.w, placed_.h, placed_.w};
    if (direct) {
        to.pitch = target->pitch / static_cast<int>(sizeof(uint32_t));
        to.data = static_cast<uint32_t*>(target->pixels) +
                  static_cast<ptrdiff_t>(placed_.y) * to.pitch + placed_.x;
    } else {
        scaled_.resize(static_cast<size_t>(placed_.w) * static_cast<size_t>(placed_.h));
        to.data = scaled_.data();
    }
    auto convert = [&](int top, int bottom) {
        if (!direct && bottom > top) {
            SDL_ConvertPixels(placed_.w, bottom - top, kViewFormat,
                              scaled_.data() + static_cast<size_t>(top) * placed_.w,
                              placed_.w * static_cast<int>(sizeof(uint32_t)),
                              target->format->format,
                              static_cast<Uint8*>(target->pixels) +
                                  static_cast<ptrdiff_t>(placed_.y + top) * target->pitch +
                                  static_cast<ptrdiff_t>(placed_.x) * target->format->BytesPerPixel,
                              target->pitch);
        }
    };
    if (whole_) {
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
        scaler_.Scale(from, to, 0, placed_.h);
        convert(0, placed_.h);
        SDL_UpdateWindowSurface(window_);
        return;
    }
    SDL_Rect rects[kMaxBands];
    int sent = 0;
    for (int i = 0; i < count; ++i) {
        int top = 0;
        int bottom = 0;
        scaler_.RowsReached(bands[i].top, bands[i].bottom, top, bottom);
        if (top >= bottom) {
            continue;
        }
        scaler_.Scale(from, to, top, bottom);
        convert(top, bottom);
        rects[sent++] = SDL_Rect{placed_.x, placed_.y + top, placed_.w, bottom - top};
    }
    if (sent > 0) {
        SDL_UpdateWindowSurfaceRects(window_, rects, sent);
    }
}

}  // namespace platform::sdl
