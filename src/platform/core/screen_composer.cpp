// Composition of the emulated screen: the desktop, the main window (caption bar and client area)
// and the open popups on top, bottom to top. The real window shows the client rows of it.
#include <algorithm>

#include "platform/core/core_state.h"

namespace platform {

namespace {
constexpr uint32_t kDesktopColour = 0x008080;
constexpr uint32_t kCaptionColour = 0x000080;

// Copies `source` to (left, top) of `dest`, clipped to its first `columns` x `rows` pixels.
void Blit(Surface& dest, const Surface& source, int left, int top, int columns, int rows) {
    int x0 = std::max(0, left);
    int y0 = std::max(0, top);
    int x1 = std::min(columns, left + source.width);
    int y1 = std::min(rows, top + source.height);
    for (int y = y0; y < y1; ++y) {
        const uint32_t* from = &source.pixels[static_cast<size_t>(y - top) * source.width];
        uint32_t* to = &dest.pixels[static_cast<size_t>(y) * dest.width];
        std::copy(from + (x0 - left), from + (x1 - left), to + x0);
    }
}

void Blit(Surface& dest, const Surface& source, int left, int top) {
    Blit(dest, source, left, top, dest.width, dest.height);
}

bool MainShown(const WindowObject* main) {
    return main != nullptr && main->shown && !main->minimised && !main->destroyed;
}
}  // namespace

void ComposeScreen() {
    CoreState& core = Core();
    int width = ScreenWidth();
    int height = ScreenHeight();
    if (core.screen.width != width || core.screen.height != height) {
        core.screen.Resize(width, height, kDesktopColour);
    } else {
        std::fill(core.screen.pixels.begin(), core.screen.pixels.end(), kDesktopColour);
    }
    WindowObject* main = core.mainWindow;
    if (MainShown(main)) {
        for (int y = 0; y < std::min(kClientTop, height); ++y) {
            std::fill_n(&core.screen.pixels[static_cast<size_t>(y) * width], width, kCaptionColour);
        }
        Blit(core.screen, main->surface, main->client.left, main->client.top);
    }
    for (WindowObject* popup : core.popups) {
        Blit(core.screen, popup->surface, popup->rect.left, popup->rect.top);
    }
    // The client view: what lies under the maximised client area.
    int viewWidth = MaximisedClientWidth();
    int viewHeight = MaximisedClientHeight();
    if (core.view.width != viewWidth || core.view.height != viewHeight) {
        core.view.Resize(viewWidth, viewHeight, 0);
    }
    Surface& view = core.view;
    std::fill(view.pixels.begin(), view.pixels.end(), kDesktopColour);
    for (int y = 0; y < viewHeight; ++y) {
        int sy = y + kClientTop;
        if (sy >= height) {
            break;
        }
        int n = std::min(viewWidth, width);
        std::copy_n(&core.screen.pixels[static_cast<size_t>(sy) * width], n,
                    &view.pixels[static_cast<size_t>(y) * viewWidth]);
    }
}

namespace {

// Where the view's parts lie: the view is at screen row kClientTop, so clipping to it is clipping
// to the screen as well when the view reaches no further than the screen.
struct ViewLayout {
    int viewWidth = 0;
    int viewHeight = 0;
    int rows = 0;     // view rows on the screen
    int columns = 0;  // view columns on the screen
    WindowObject* main = nullptr;
    bool mainShown = false;
    bool coversView = false;  // the maximised client area is the view, pixel for pixel
};

ViewLayout LayOutView() {
    CoreState& core = Core();
    ViewLayout layout;
    layout.viewWidth = MaximisedClientWidth();
    layout.viewHeight = MaximisedClientHeight();
    layout.rows = std::min(layout.viewHeight, ScreenHeight() - kClientTop);
    layout.columns = std::min(layout.viewWidth, ScreenWidth());
    layout.main = core.mainWindow;
    layout.mainShown = MainShown(layout.main);
    const WindowObject* main = layout.main;
    layout.coversView = layout.mainShown && main->client.left == 0 &&
                        main->client.top == kClientTop && main->surface.width == layout.viewWidth &&
                        main->surface.height == layout.viewHeight &&
                        layout.rows == layout.viewHeight && layout.columns == layout.viewWidth;
    return layout;
}

// Copies view row y of `source`, placed at view (left, top), into `row`, clipped to the screen.
void PlaceRow(uint32_t* row, int y, const Surface& source, int left, int top,
              const ViewLayout& layout) {
    const int sy = y - top;
    if (y >= layout.rows || sy < 0 || sy >= source.height) {
        return;
    }
    const int x0 = std::max(0, left);
    const int x1 = std::min(layout.columns, left + source.width);
    if (x0 >= x1) {
        return;
    }
    const uint32_t* from = &source.pixels[static_cast<size_t>(sy) * source.width];
    std::copy(from + (x0 - left), from + (x1 - left), row + x0);
}

const uint32_t* ComposeRow(int y, uint32_t* scratch, const ViewLayout& layout) {
    CoreState& core = Core();
    const WindowObject* main = layout.main;
    if (layout.coversView) {
        const uint32_t* own = &main->surface.pixels[static_cast<size_t>(y) * layout.viewWidth];
        bool covered = false;
        for (const WindowObject* popup : core.popups) {
            const int top = popup->rect.top - kClientTop;
            covered = covered || (y >= top && y < top + popup->surface.height &&
                                  popup->rect.left < layout.columns &&
                                  popup->rect.left + popup->surface.width > 0);
        }
        if (!covered) {
            return own;
        }
        std::copy_n(own, layout.viewWidth, scratch);
    } else {
        std::fill_n(scratch, layout.viewWidth, kDesktopColour);
        if (layout.mainShown) {
            PlaceRow(scratch, y, main->surface, main->client.left, main->client.top - kClientTop,
                     layout);
        }
    }
    for (const WindowObject* popup : core.popups) {
        PlaceRow(scratch, y, popup->surface, popup->rect.left, popup->rect.top - kClientTop,
                 layout);
    }
    return scratch;
}

// The view as the real window reads it: row by row, each composed only where something lies over
// the main window, so that no picture of the whole view is made for a popup.
class LiveView : public ViewRows {
  public:
    LiveView() : layout_(LayOutView()) {}
    int Width() const override { return layout_.viewWidth; }
    int Height() const override { return layout_.viewHeight; }
    const uint32_t* Row(int y, uint32_t* scratch) const override {
        return ComposeRow(y, scratch, layout_);
    }
    const Surface& Whole() const override { return ComposedView(); }

  private:
    ViewLayout layout_;
};

}  // namespace

const Surface& ComposedView() {
    CoreState& core = Core();
    const ViewLayout layout = LayOutView();
    if (layout.coversView && core.popups.empty()) {
        // The maximised client area is the view, pixel for pixel; the copy a popup needed goes.
        if (!core.view.pixels.empty()) {
            core.view = Surface{};
        }
        return layout.main->surface;
    }
    Surface& view = core.view;
    if (view.width != layout.viewWidth || view.height != layout.viewHeight) {
        view.Resize(layout.viewWidth, layout.viewHeight, kDesktopColour);
    }
    for (int y = 0; y < layout.viewHeight; ++y) {
        uint32_t* row = &view.pixels[static_cast<size_t>(y) * layout.viewWidth];
        const uint32_t* made = ComposeRow(y, row, layout);
        if (made != row) {
            std::copy_n(made, layout.viewWidth, row);
        }
    }
    return view;
}

void PresentView(bool force) {
    CoreState& core = Core();
    // Rows are told only for the main window's drawing: while a popup is open, or when one came or
    // went, all of the view counts.
    const bool popupsChanged = core.popups.size() != core.presentedPopups;
    const bool drawn = core.drawnTop < core.drawnBottom;
    if (!core.viewDirty && !popupsChanged && !drawn && !force) {
        return;
    }
    const bool whole = core.viewDirty || popupsChanged || !core.popups.empty();
    int top = core.drawnTop;
    int bottom = core.drawnBottom;
    core.viewDirty = false;
    core.drawnTop = core.drawnBottom = 0;
    core.presentedPopups = core.popups.size();
    Device& device = CurrentDevice();
    if (!device.PresentsLive()) {
        return;  // the test device composes when a test reads pixels
    }
    const LiveView view;
    if (whole) {
        top = 0;
        bottom = view.Height();
    }
    device.PresentRows(view, force, top, bottom);
}

}  // namespace platform
