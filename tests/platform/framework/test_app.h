// A small application for running the framework whole on the headless device: a frame window
// with a response table that records what reaches it, and hooks a test can set.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/framework/framework.h"
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

struct Received {
    UINT message;
    UINT key;  // key messages
    int x, y;  // mouse messages
    UINT modKeys;
};

class TestWindow : public TFrameWindow {
  public:
    TestWindow() : TFrameWindow(nullptr, "Test frame") {}

    void Paint(TDC& dc, bool erase, TRect& rect) override;
    bool IdleAction(long idleCount) override;
    bool CanClose() override { return allowClose; }

    void EvLButtonDown(uint modKeys, TPoint& point) { Mouse(WM_LBUTTONDOWN, modKeys, point); }
    void EvLButtonDblClk(uint modKeys, TPoint& point) { Mouse(WM_LBUTTONDBLCLK, modKeys, point); }
    void EvLButtonUp(uint modKeys, TPoint& point) { Mouse(WM_LBUTTONUP, modKeys, point); }
    void EvRButtonDown(uint modKeys, TPoint& point) { Mouse(WM_RBUTTONDOWN, modKeys, point); }
    void EvMouseMove(uint modKeys, TPoint& point) { Mouse(WM_MOUSEMOVE, modKeys, point); }
    void EvChar(uint key, uint repeatCount, uint flags);
    void EvKeyDown(uint key, uint repeatCount, uint flags);

    // The log of everything, in order: "idle", "paint", "paint(erase)", "key 41", "char 61", ...
    std::vector<std::string> log;
    std::vector<Received> received;
    std::vector<uint32_t> idleTicks;
    bool allowClose = true;
    std::function<bool(long)> idle;                // default: return true
    std::function<void(TestWindow&)> onPaint;      // extra drawing in Paint
    std::function<void(TestWindow&, UINT)> onKey;  // after a WM_KEYDOWN is logged
    std::function<void(TestWindow&, UINT)> onChar;

  private:
    void Mouse(UINT message, uint modKeys, TPoint& point);
    // Logs a key message as `format` of its key, then calls the test's hook.
    void Keyboard(UINT message, const char* format, uint key,
                  const std::function<void(TestWindow&, UINT)>& hook);
    DECLARE_RESPONSE_TABLE(TestWindow);
};

class TestApp : public TApplication {
  public:
    explicit TestApp(std::function<void(TestWindow&)> setUp = nullptr)
        : TApplication(""), setUp_(std::move(setUp)) {}
    void InitMainWindow() override;
    TestWindow* window = nullptr;

  private:
    std::function<void(TestWindow&)> setUp_;
};

// Sets a pixel of a window's client surface directly (the drawing library is tested elsewhere).
void PutPixel(HWND window, int x, int y, uint32_t colour);
