// Weak stand-ins for the framework's window surfaces, used only by these tests.
#include "window_stand_in.h"

#include <map>
#include <memory>

namespace {

struct TestWindow {
    platform::Surface surface;
    int changes = 0;
};

std::map<HWND, std::unique_ptr<TestWindow>>& Windows() {
    static std::map<HWND, std::unique_ptr<TestWindow>> windows;
    return windows;
}

TestWindow* Find(HWND window) {
    auto it = Windows().find(window);
    return it == Windows().end() ? nullptr : it->second.get();
}

}  // namespace

namespace gfx_test {

HWND MakeWindow(int width, int height, uint32_t fill) {
    auto window = std::make_unique<TestWindow>();
    window->surface.Resize(width, height, fill);
    // The handle is only compared, never dereferenced.
    HWND handle = reinterpret_cast<HWND>(window.get());
    Windows()[handle] = std::move(window);
    return handle;
}

int ChangeCount(HWND window) {
    TestWindow* w = Find(window);
    return w != nullptr ? w->changes : -1;
}

}  // namespace gfx_test

namespace platform {

__attribute__((weak)) Surface* WindowSurface(HWND window) {
    TestWindow* w = Find(window);
    return w != nullptr ? &w->surface : nullptr;
}

__attribute__((weak)) void SurfaceChanged(HWND window) {
    if (TestWindow* w = Find(window)) {
        ++w->changes;
    }
}

}  // namespace platform
