/*
 * Writes down what a window is sent, as text lines in log and, for keys, characters and mouse
 * messages, as entries in received too. The entry comes first and the optional callback second, so
 * a callback already sees its own message in the log. PutPixel bypasses messages and draws
 * straight into a window's surface.
 */
#include "test_app.h"

#include <cstdio>

DEFINE_RESPONSE_TABLE1(TestWindow, TFrameWindow)
EV_WM_LBUTTONDOWN, EV_WM_LBUTTONDBLCLK, EV_WM_LBUTTONUP, EV_WM_RBUTTONDOWN, EV_WM_CHAR,
    EV_WM_KEYDOWN, EV_WM_MOUSEMOVE, END_RESPONSE_TABLE;

void TestWindow::Paint(TDC& dc, bool erase, TRect& rect) {
    (void)dc;
    log.push_back(erase ? "paint(erase)" : "paint");
    EXPECT_EQ(rect.Width(), platform::WindowSurface(GetHandle())->width);
    if (onPaint) {
        onPaint(*this);
    }
}

bool TestWindow::IdleAction(long idleCount) {
    log.push_back("idle");
    idleTicks.push_back(headless::Ticks());
    // Without a callback the answer is true. The tick is stored before the callback runs, so a
    // callback that moves the clock does not alter its own entry.
    return idle ? idle(idleCount) : true;
}

void TestWindow::EvChar(uint key, uint repeatCount, uint flags) {
    (void)repeatCount;
    (void)flags;
    char text[16];
    std::snprintf(text, sizeof text, "char %02x", key);
    log.push_back(text);
    received.push_back({WM_CHAR, key, 0, 0, 0});
    if (onChar) {
        onChar(*this, key);
    }
}

void TestWindow::EvKeyDown(uint key, uint repeatCount, uint flags) {
    (void)repeatCount;
    (void)flags;
    char text[16];
    std::snprintf(text, sizeof text, "key %02x", key);
    log.push_back(text);
    received.push_back({WM_KEYDOWN, key, 0, 0, 0});
    if (onKey) {
        onKey(*this, key);
    }
}

void TestWindow::Mouse(UINT message, uint modKeys, TPoint& point) {
    char text[48];
    std::snprintf(text, sizeof text, "mouse %04x %d,%d", message, static_cast<int>(point.x),
                  static_cast<int>(point.y));
    log.push_back(text);
    received.push_back({message, 0, static_cast<int>(point.x), static_cast<int>(point.y), modKeys});
}

void TestApp::InitMainWindow() {
    window = new TestWindow;
    // The callbacks are set before the framework gets the window.
    if (setUp_) {
        setUp_(*window);
    }
    SetMainWindow(window);
}

void PutPixel(HWND window, int x, int y, uint32_t colour) {
    platform::Surface* surface = platform::WindowSurface(window);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->Contains(x, y));
    surface->At(x, y) = colour;
    platform::SurfaceChanged(window);
}
