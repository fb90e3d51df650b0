/*
 * Records what the framework delivers to a test window and hands control to the hooks a test has
 * set. The response table routes each message to a handler, and key and mouse handlers end in
 * Keyboard or Mouse, which add a text line to log and a matching entry to received. Painting and
 * idling go to log alone, so log is the one that shows how input, paints and idle calls
 * interleave.
 */
#include "test_app.h"

#include <cstdio>

DEFINE_RESPONSE_TABLE1(TestWindow, TFrameWindow)
EV_WM_LBUTTONDOWN, EV_WM_LBUTTONDBLCLK, EV_WM_LBUTTONUP, EV_WM_RBUTTONDOWN, EV_WM_CHAR,
    EV_WM_KEYDOWN, EV_WM_MOUSEMOVE, END_RESPONSE_TABLE;

void TestWindow::Paint(TDC& dc, bool erase, TRect& rect) {
    (void)dc;
    log.push_back(erase ? "paint(erase)" : "paint");
    // Each paint has to span the full surface width; a narrower update rectangle fails the test
    // here.
    EXPECT_EQ(rect.Width(), platform::WindowSurface(GetHandle())->width);
    if (onPaint) {
        onPaint(*this);
    }
}

bool TestWindow::IdleAction(long idleCount) {
    log.push_back("idle");
    // Taken before the hook runs, so a hook that moves the clock does not alter this entry.
    idleTicks.push_back(headless::Ticks());
    return idle ? idle(idleCount) : true;
}

void TestWindow::EvChar(uint key, uint repeatCount, uint flags) {
    (void)repeatCount;
    (void)flags;
    Keyboard(WM_CHAR, "char %02x", key, onChar);
}

void TestWindow::EvKeyDown(uint key, uint repeatCount, uint flags) {
    (void)repeatCount;
    (void)flags;
    Keyboard(WM_KEYDOWN, "key %02x", key, onKey);
}

void TestWindow::Keyboard(UINT message, const char* format, uint key,
                          const std::function<void(TestWindow&, UINT)>& hook) {
    char text[16];
    std::snprintf(text, sizeof text, format, key);
    log.push_back(text);
    received.push_back({message, key, 0, 0, 0});
    // The hook comes last, so it already finds this key in both log and received.
    if (hook) {
        hook(*this, key);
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
    // Runs before the window is handed to the framework, so the hooks are in place for its first
    // messages.
    if (setUp_) {
        setUp_(*window);
    }
    SetMainWindow(window);
}

void PutPixel(HWND window, int x, int y, uint32_t colour) {
    platform::Surface* surface = platform::WindowSurface(window);
    // A failed ASSERT only returns from this function; the calling test carries on.
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(surface->Contains(x, y));
    surface->At(x, y) = colour;
    platform::ViewChanged();
}
