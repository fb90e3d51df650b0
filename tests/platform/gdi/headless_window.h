// A frame window on the headless device whose client area is the size a test asks for.
#pragma once

#include <memory>

#include "platform/core/core_state.h"
#include "platform/framework/framework.h"
#include "platform/headless/headless.h"

namespace gfx_test {

class HeadlessWindow {
  public:
    // The client area of the maximised frame is the screen less the 19 rows above it.
    HeadlessWindow(int clientWidth, int clientHeight) {
        headless::Options options;
        options.screenWidth = clientWidth;
        options.screenHeight = clientHeight + 19;
        headless::Install(options);
        frame_ = std::make_unique<TFrameWindow>(nullptr, "gfx");
    }
    HWND handle() const { return frame_->GetHandle(); }
    platform::Surface& surface() const { return *platform::WindowSurface(handle()); }
    uint32_t At(int x, int y) const { return surface().At(x, y); }

  private:
    std::unique_ptr<TFrameWindow> frame_;
};

}  // namespace gfx_test
