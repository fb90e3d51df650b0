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

const Surface& ComposedView() {
    CoreState& core = Core();
    int width = ScreenWidth();
    int height = ScreenHeight();
    int viewWidth = MaximisedClientWidth();
    int viewHeight = MaximisedClientHeight();
    WindowObject* main = core.mainWindow;
    bool mainShown = MainShown(main);
    // The view lies at screen row kClientTop: clipping to it is clipping to the screen as well
    // when the view reaches no further than the screen.
    int rows = std::min(viewHeight, height - kClientTop);
    int columns = std::min(viewWidth, width);
    bool coversView = mainShown && main->client.left == 0 && main->client.top == kClientTop &&
                      main->surface.width == viewWidth && main->surface.height == viewHeight &&
                      rows == viewHeight && columns == viewWidth;
    if (coversView && core.popups.empty()) {
        return main->surface;  // the maximised client area is the view, pixel for pixel
    }
    Surface& view = core.view;
    if (view.width != viewWidth || view.height != viewHeight) {
        view.Resize(viewWidth, viewHeight, kDesktopColour);
    }
    // Into the view, clipped to the screen part of it.
    auto place = [&](const Surface& source, int left, int top) {
        Blit(view, source, left, top, columns, rows);
    };
    if (!coversView) {
        std::fill(view.pixels.begin(), view.pixels.end(), kDesktopColour);
    }
    if (mainShown) {
        place(main->surface, main->client.left, main->client.top - kClientTop);
    }
    for (WindowObject* popup : core.popups) {
        place(popup->surface, popup->rect.left, popup->rect.top - kClientTop);
    }
    return view;
}

void PresentView(bool force) {
    CoreState& core = Core();
    if (!core.viewDirty && !force) {
        return;
    }
    core.viewDirty = false;
    Device& device = CurrentDevice();
    if (!device.PresentsLive()) {
        return;  // the test device composes when a test reads pixels
    }
    device.Present(ComposedView(), force);
}

}  // namespace platform
