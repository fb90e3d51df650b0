// The application framework: application object, frame window with a response table, paint and
// idle hook, the clock and the screen metrics.
#pragma once

#include <optional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/types.h"

// ---- system services -------------------------------------------------------------------------

// Milliseconds since the system started, 32-bit, wrapping. Calling it also lets drawing reach the
// screen while a handler busy-waits (the window stays responsive: events are queued, none is
// dispatched).
DWORD GetTickCount();
// A busy wait's pause: sleeps until GetTickCount() reads `tick` (at once when it does), handling
// no message. It wakes early when the next display frame is due, so that what the waiting handler
// drew still reaches the screen; the caller reads the clock again and sleeps on.
void SleepUntilTick(DWORD tick);
int GetSystemMetrics(int index);
// Repaint request for the whole client area (rect must be null); with erase the area is first
// filled with the window background colour (white).
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
// Presents what has been drawn and, with hold, keeps it on screen for one display frame (the one
// pause we add, so that falling blocks are seen to fall).
void PresentFrame(bool hold);

// ---- framework types ---------------------------------------------------------------------------

// A device context wrapper as handed to Paint.
class TDC {
  public:
    explicit TDC(HDC dc) : handle_(dc) {}
    operator HDC() const { return handle_; }
    HDC GetHDC() const { return handle_; }

  private:
    HDC handle_;
};

class TModule {
  public:
    virtual ~TModule() = default;
    HINSTANCE GetInstance() const { return this; }
    operator HINSTANCE() const { return this; }
};

class TWindow;
class TFrameWindow;

// Decoded message handed to a response-table entry.
struct TMessage {
    UINT message = 0;
    UINT modKeys = 0;  // mouse messages
    TPoint point;      // mouse messages, client coordinates
    UINT key = 0;      // WM_KEYDOWN virtual key, WM_CHAR character (one byte of code page 1252)
    UINT repeatCount = 1;
    UINT flags = 0;
};

struct TResponseTableEntry {
    UINT message;  // 0 ends the table
    void (*dispatch)(TWindow* window, TMessage& message);
};

// Response tables, in the framework's shape:
//   class TMyWindow : public TFrameWindow { ... DECLARE_RESPONSE_TABLE(TMyWindow); };
//   DEFINE_RESPONSE_TABLE1(TMyWindow, TFrameWindow)
//     EV_WM_LBUTTONDOWN, EV_WM_CHAR, ...
//   END_RESPONSE_TABLE;
// Messages not in the table get the frame window's default handling (none of the seven does
// anything by default).
#define DECLARE_RESPONSE_TABLE(cls) \
  public:                           \
    const TResponseTableEntry* GetResponseTable() const override

#define DEFINE_RESPONSE_TABLE1(cls, base)                      \
    const TResponseTableEntry* cls::GetResponseTable() const { \
        using TThisClass = cls;                                \
        static const TResponseTableEntry table[] = {
#define END_RESPONSE_TABLE \
    { 0, nullptr }         \
    }                      \
    ;                      \
    return table;          \
    }

#define KELVANE_EV_MOUSE(msg, handler)                                \
    {                                                                 \
        msg, [](TWindow* w, TMessage& m) {                            \
            static_cast<TThisClass*>(w)->handler(m.modKeys, m.point); \
        }                                                             \
    }
#define KELVANE_EV_KEY(msg, handler)                                             \
    {                                                                            \
        msg, [](TWindow* w, TMessage& m) {                                       \
            static_cast<TThisClass*>(w)->handler(m.key, m.repeatCount, m.flags); \
        }                                                                        \
    }
#define EV_WM_LBUTTONDOWN KELVANE_EV_MOUSE(WM_LBUTTONDOWN, EvLButtonDown)
#define EV_WM_LBUTTONDBLCLK KELVANE_EV_MOUSE(WM_LBUTTONDBLCLK, EvLButtonDblClk)
#define EV_WM_LBUTTONUP KELVANE_EV_MOUSE(WM_LBUTTONUP, EvLButtonUp)
#define EV_WM_RBUTTONDOWN KELVANE_EV_MOUSE(WM_RBUTTONDOWN, EvRButtonDown)
#define EV_WM_MOUSEMOVE KELVANE_EV_MOUSE(WM_MOUSEMOVE, EvMouseMove)
#define EV_WM_CHAR KELVANE_EV_KEY(WM_CHAR, EvChar)
#define EV_WM_KEYDOWN KELVANE_EV_KEY(WM_KEYDOWN, EvKeyDown)

// ---- windows -----------------------------------------------------------------------------------

class TWindow {
  public:
    TWindow(TWindow* parent, const char* title = nullptr, TModule* module = nullptr);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    HWND GetHandle() const { return handle_; }
    operator HWND() const { return handle_; }
    TWindow* Parent() const { return parent_; }

    virtual void SetupWindow();
    virtual bool CanClose();
    // Asks CanClose and, when it agrees, destroys the window (the main window's end ends Run).
    virtual void CloseWindow(int retVal = 0);
    virtual void Destroy(int retVal = 0);

    void SetCaption(const char* caption);
    const char* GetCaption() const;
    // Repaint request for the whole client area, with or without erasing first.
    void Invalidate(bool erase = true);
    // Window rectangle in screen coordinates.
    void GetWindowRect(TRect& rect) const;
    TRect GetWindowRect() const;
    bool MoveWindow(int x, int y, int width, int height, bool repaint = false);

    virtual const TResponseTableEntry* GetResponseTable() const;

  protected:
    HWND handle_ = nullptr;
    TWindow* parent_ = nullptr;
    friend struct WindowObject;
};

class TFrameWindow : public TWindow {
  public:
    TFrameWindow(TWindow* parent, const char* title, TWindow* client = nullptr,
                 bool shrinkToClient = false, TModule* module = nullptr);
    ~TFrameWindow() override;

    // Called for every WM_PAINT with the paint context; the whole client area is drawn.
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    // Called by the message loop before the first message and whenever the queue is empty; true
    // makes the loop call it again without waiting for a message. Not called while a modal dialog
    // or message box runs.
    virtual bool IdleAction(long idleCount);
    // Asked by the message loop after IdleAction returned true: the tick count at which calling it
    // again can next change anything, or nothing when only a message can. The loop waits for a
    // message until then. The default, now, has the loop call IdleAction again after a short
    // yield.
    virtual std::optional<uint32_t> NextIdleTick();
    void SetIcon(TModule* module, int resourceId);
};

class TApplication : public TModule {
  public:
    explicit TApplication(const char* name = nullptr);
    ~TApplication() override;

    // Calls InitMainWindow, shows the main window with nCmdShow, runs the message loop until the
    // main window is destroyed; returns the exit code.
    int Run();
    virtual void InitMainWindow();
    void SetMainWindow(TFrameWindow* window);
    TFrameWindow* GetMainWindow() const;
    void EnableCtl3d(bool enable = true);

    int nCmdShow = SW_SHOWNORMAL;
};

// The program's entry function, defined by the game; the platform's start-up calls it.
int OwlMain(int argc, char* argv[]);
