// TFrameWindow: the maximised main frame with its client surface, Paint and idle hook, and icon.
#include "platform/core/core_state.h"
#include "platform/core/resources.h"
#include "platform/framework/framework.h"
#include "platform/gdi/icon_decoder.h"

namespace {
constexpr uint32_t kWindowBackground = 0xFFFFFFu;
}

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* client, bool shrinkToClient,
                           TModule* module)
    : TWindow(parent, title, module) {
    (void)client;
    (void)shrinkToClient;
    // The base constructor has to have set handle_ by now, as it is used here without a null
    // check.
    handle_->kind = WindowObject::Kind::Frame;
    // The frame opens maximised: the client area fills the screen below the caption bar.
    int width = platform::MaximisedClientWidth();
    int height = platform::MaximisedClientHeight();
    handle_->surface.Resize(width, height, kWindowBackground);
    // The surface counts from its own top left corner, while these rectangles count from the
    // screen's: with a width of 640, a height of 400 and kClientTop at 20, client runs from 20
    // down to 420 and rect from 0 to 420.
    handle_->client = TRect(0, platform::kClientTop, width, platform::kClientTop + height);
    handle_->rect = TRect(0, 0, width, platform::kClientTop + height);
}

TFrameWindow::~TFrameWindow() = default;

void TFrameWindow::Paint(TDC& dc, bool erase, TRect& rect) {
    (void)dc;
    (void)erase;
    (void)rect;
}

bool TFrameWindow::IdleAction(long idleCount) {
    (void)idleCount;
    return false;
}

std::optional<uint32_t> TFrameWindow::NextIdleTick() {
    // A tick that has already come leaves nothing to wait for, so a subclass that overrides only
    // IdleAction is still called again promptly.
    return GetTickCount();
}

void TFrameWindow::SetIcon(TModule* module, int resourceId) {
    (void)module;
    // The lookup takes a name, so the number goes in as decimal text: 101 becomes "101".
    std::string name = std::to_string(resourceId);
    const platform::ResourceEntry* icon =
        platform::FindResource(platform::ResourceKind::Icon, name.c_str());
    platform::Surface pixels;
    // The null test must come first, as the decoder's arguments read through icon; a missing or
    // undecodable icon leaves the device's icon unset here.
    if (icon != nullptr && platform::DecodeIcon(icon->data, icon->size, pixels)) {
        platform::CurrentDevice().SetIcon(pixels);
    }
}
